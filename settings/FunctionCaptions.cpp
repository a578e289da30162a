#include "FunctionCaptions.h"

#include <span>

#include "FunctionCatalogue.h"

namespace settings {

namespace {

struct BuiltInCaption {
  std::string_view key;
  std::string_view english;
  std::string_view german;
  std::string_view french;
};

// Sorted by key.
constexpr BuiltInCaption kCaptions[] = {
    {"FUNC_GP_ALL", "All", "Alle", "Tout"},
    {"FUNC_GP_BROWSER", "Browser", "Browser", "Navigateur"},
    {"FUNC_GP_CLICK", "Click", "Klick", "Clic"},
    {"FUNC_GP_DEFAULT", "Default", "Standard", "Par défaut"},
    {"FUNC_GP_MEDIA", "Media", "Medien", "Multimédia"},
    {"FUNC_GP_MOUSE", "Mouse", "Maus", "Souris"},
    {"FUNC_GP_OFFICE", "Office", "Büro", "Bureautique"},
    {"FUNC_GP_PAINT", "Paint", "Malen", "Dessin"},
    {"FUNC_GP_PEN", "Pen", "Stift", "Stylet"},
    {"FUNC_GP_SCROLL", "Scroll", "Bildlauf", "Défilement"},
    {"FUNC_GP_SYSTEM", "System", "System", "Système"},
    {"FUNC_GP_T_SET", "Settings Window", "Einstellungsfenster", "Fenêtre des réglages"},
    {"FUNC_NM_ADD_FAVORITE", "Add Bookmark", "Lesezeichen hinzufügen", "Ajouter un signet"},
    {"FUNC_NM_BACK", "Back", "Zurück", "Précédent"},
    {"FUNC_NM_BRIGHT_DOWN", "Brightness Down", "Dunkler", "Diminuer la luminosité"},
    {"FUNC_NM_BRIGHT_UP", "Brightness Up", "Heller", "Augmenter la luminosité"},
    {"FUNC_NM_BRUSH_LARGE_SMALL", "Brush Larger/Smaller", "Pinsel größer/kleiner", "Pinceau plus grand/petit"},
    {"FUNC_NM_BRUSH_SIZE_LARGE", "Larger Brush", "Größerer Pinsel", "Pinceau plus grand"},
    {"FUNC_NM_BRUSH_SIZE_SMALL", "Smaller Brush", "Kleinerer Pinsel", "Pinceau plus petit"},
    {"FUNC_NM_BUTTON_1", "Mouse Button 1", "Maustaste 1", "Bouton de souris 1"},
    {"FUNC_NM_BUTTON_2", "Mouse Button 2", "Maustaste 2", "Bouton de souris 2"},
    {"FUNC_NM_BUTTON_3", "Mouse Button 3", "Maustaste 3", "Bouton de souris 3"},
    {"FUNC_NM_BUTTON_4", "Mouse Button 4", "Maustaste 4", "Bouton de souris 4"},
    {"FUNC_NM_BUTTON_5", "Mouse Button 5", "Maustaste 5", "Bouton de souris 5"},
    {"FUNC_NM_CANVAS_ROTATION_LEFT", "Rotate Canvas Left", "Arbeitsfläche nach links drehen",
     "Faire pivoter la toile à gauche"},
    {"FUNC_NM_CANVAS_ROTATION_LEFT_RIGHT", "Rotate Canvas Left/Right", "Arbeitsfläche links/rechts drehen",
     "Pivoter la toile gauche/droite"},
    {"FUNC_NM_CANVAS_ROTATION_RIGHT", "Rotate Canvas Right", "Arbeitsfläche nach rechts drehen",
     "Faire pivoter la toile à droite"},
    {"FUNC_NM_CAPTURE_RECT_SECTION", "Capture Selection", "Bildschirmausschnitt", "Capturer une sélection"},
    {"FUNC_NM_CAPTURE_SCREEN", "Capture Screen", "Bildschirmfoto", "Capturer l'écran"},
    {"FUNC_NM_CLICK_LOCK", "Click Lock", "Klicksperre", "Verrouillage du clic"},
    {"FUNC_NM_CLOSE_WINDOW", "Close Window", "Fenster schließen", "Fermer la fenêtre"},
    {"FUNC_NM_COPY", "Copy", "Kopieren", "Copier"},
    {"FUNC_NM_CUT", "Cut", "Ausschneiden", "Couper"},
    {"FUNC_NM_DEFAULT", "Default", "Standard", "Par défaut"},
    {"FUNC_NM_DOUBLE_CLICK", "Double Click", "Doppelklick", "Double-clic"},
    {"FUNC_NM_EJECT_CD", "Eject CD", "CD auswerfen", "Éjecter le CD"},
    {"FUNC_NM_EJECT_IMG", "Eject Disk Image", "Image auswerfen", "Éjecter l'image disque"},
    {"FUNC_NM_FAST_FORWARD", "Fast Forward", "Vorspulen", "Avance rapide"},
    {"FUNC_NM_FILE_NEW", "New File", "Neue Datei", "Nouveau fichier"},
    {"FUNC_NM_FILE_OPEN", "Open File", "Datei öffnen", "Ouvrir un fichier"},
    {"FUNC_NM_FINDER", "File Manager", "Dateimanager", "Gestionnaire de fichiers"},
    {"FUNC_NM_FORWARD", "Forward", "Vorwärts", "Suivant"},
    {"FUNC_NM_HARDWARE_KEYSTROKE", "Hardware Keystroke", "Hardware-Tastenanschlag", "Frappe matérielle"},
    {"FUNC_NM_KEY_STROKE", "Keystroke", "Tastenanschlag", "Frappe de touches"},
    {"FUNC_NM_LAUNCH_URL", "Launch URL", "URL öffnen", "Ouvrir une URL"},
    {"FUNC_NM_LAYER_SWITCH_DOWN", "Next Layer Down", "Ebene nach unten", "Calque inférieur"},
    {"FUNC_NM_LAYER_SWITCH_UP", "Next Layer Up", "Ebene nach oben", "Calque supérieur"},
    {"FUNC_NM_LAYER_SWITCH_UP_DOWN", "Layer Up/Down", "Ebene auf/ab", "Calque supérieur/inférieur"},
    {"FUNC_NM_MODE_SWITCH", "Pen/Mouse Mode", "Stift-/Mausmodus", "Mode stylet/souris"},
    {"FUNC_NM_MOVE_TRASH", "Move to Trash", "In den Papierkorb", "Placer dans la corbeille"},
    {"FUNC_NM_MUTE", "Mute", "Ton aus", "Couper le son"},
    {"FUNC_NM_NEXT_TRACK", "Next Track", "Nächster Titel", "Piste suivante"},
    {"FUNC_NM_NONE", "None", "Keine", "Aucune"},
    {"FUNC_NM_OPEN_ITEM", "Open Item", "Objekt öffnen", "Ouvrir l'élément"},
    {"FUNC_NM_PAGE_DOWN", "Page Down", "Bild ab", "Page suivante"},
    {"FUNC_NM_PAGE_UP", "Page Up", "Bild auf", "Page précédente"},
    {"FUNC_NM_PASTE", "Paste", "Einsetzen", "Coller"},
    {"FUNC_NM_PEN_ERASER", "Pen/Eraser", "Stift/Radierer", "Stylet/Gomme"},
    {"FUNC_NM_PLAY", "Play/Pause", "Wiedergabe/Pause", "Lecture/Pause"},
    {"FUNC_NM_POST_BUTTON_MESSAGE", "Show in Settings", "In Einstellungen zeigen", "Afficher dans les réglages"},
    {"FUNC_NM_PRESSURE_HOLD", "Pressure Hold", "Druck halten", "Maintien de la pression"},
    {"FUNC_NM_PREVIOUS_TRACK", "Previous Track", "Vorheriger Titel", "Piste précédente"},
    {"FUNC_NM_PRINT", "Print", "Drucken", "Imprimer"},
    {"FUNC_NM_QUIT", "Quit", "Beenden", "Quitter"},
    {"FUNC_NM_RESTART", "Restart", "Neustart", "Redémarrer"},
    {"FUNC_NM_REWIND", "Rewind", "Zurückspulen", "Retour rapide"},
    {"FUNC_NM_SAVE", "Save", "Sichern", "Enregistrer"},
    {"FUNC_NM_SCROLL_8WAY", "Scroll in 8 Directions", "In 8 Richtungen blättern", "Défilement dans 8 directions"},
    {"FUNC_NM_SCROLL_DOWN", "Scroll Down", "Nach unten blättern", "Défiler vers le bas"},
    {"FUNC_NM_SCROLL_LEFT", "Scroll Left", "Nach links blättern", "Défiler vers la gauche"},
    {"FUNC_NM_SCROLL_LEFT_RIGHT", "Scroll Left/Right", "Links/rechts blättern", "Défiler gauche/droite"},
    {"FUNC_NM_SCROLL_MODE", "Scroll Mode", "Blättern-Modus", "Mode défilement"},
    {"FUNC_NM_SCROLL_RIGHT", "Scroll Right", "Nach rechts blättern", "Défiler vers la droite"},
    {"FUNC_NM_SCROLL_UP", "Scroll Up", "Nach oben blättern", "Défiler vers le haut"},
    {"FUNC_NM_SCROLL_UP_DOWN", "Scroll Up/Down", "Auf/ab blättern", "Défiler haut/bas"},
    {"FUNC_NM_SCROLL_ZOOM_MODE", "Scroll/Zoom Mode", "Blättern/Zoom-Modus", "Mode défilement/zoom"},
    {"FUNC_NM_SHOW_DPI", "Show Resolution", "Auflösung anzeigen", "Afficher la résolution"},
    {"FUNC_NM_SHOW_MOUSE_DPI", "Show Mouse Resolution", "Mausauflösung zeigen", "Afficher la résolution de la souris"},
    {"FUNC_NM_SHUTDOWN", "Shut Down", "Ausschalten", "Éteindre"},
    {"FUNC_NM_SLEEP", "Sleep", "Ruhezustand", "Suspendre l'activité"},
    {"FUNC_NM_SMART_SEARCH", "Smart Search", "Schnellsuche", "Recherche intelligente"},
    {"FUNC_NM_STOP", "Stop", "Stopp", "Arrêt"},
    {"FUNC_NM_SWITCH_APP", "Switch Application", "Programm wechseln", "Changer d'application"},
    {"FUNC_NM_TRIPLE_CLICK", "Triple Click", "Dreifachklick", "Triple-clic"},
    {"FUNC_NM_UNDO", "Undo", "Widerrufen", "Annuler"},
    {"FUNC_NM_VOLUME_DOWN", "Volume Down", "Leiser", "Diminuer le volume"},
    {"FUNC_NM_VOLUME_UP", "Volume Up", "Lauter", "Augmenter le volume"},
    {"FUNC_NM_VOLUME_UP_DOWN", "Volume Up/Down", "Lauter/leiser", "Volume plus/moins"},
    {"FUNC_NM_ZOOM_IN", "Zoom In", "Vergrößern", "Zoom avant"},
    {"FUNC_NM_ZOOM_IN_OUT", "Zoom In/Out", "Vergrößern/Verkleinern", "Zoom avant/arrière"},
    {"FUNC_NM_ZOOM_MODE", "Zoom Mode", "Zoom-Modus", "Mode zoom"},
    {"FUNC_NM_ZOOM_OUT", "Zoom Out", "Verkleinern", "Zoom arrière"},
};

// The catalogue has no key for the window's own functions; these are the window's.
struct OwnKey {
  std::string_view name;
  std::string_view key;
};
constexpr OwnKey kOwnKeys[] = {
    {"PostButtonMessage", "FUNC_NM_POST_BUTTON_MESSAGE"},
    {"ShowMouseDPIToUI", "FUNC_NM_SHOW_MOUSE_DPI"},
};
constexpr OwnKey kOwnGroupKeys[] = {
    {"All", "FUNC_GP_ALL"},
    {"T_SET", "FUNC_GP_T_SET"},
};

std::string_view OwnKeyOf(std::span<const OwnKey> keys, std::string_view name) {
  for (const OwnKey& own : keys)
    if (own.name == name) return own.key;
  return {};
}

}  // namespace

std::string_view FunctionCaptions::FunctionKey(std::string_view name) {
  const std::string_view key = FunctionCatalogue::FunctionLanguageKey(name);
  return key.empty() ? OwnKeyOf(kOwnKeys, name) : key;
}

std::string_view FunctionCaptions::GroupKey(std::string_view group) {
  const std::string_view key = FunctionCatalogue::GroupLanguageKey(group);
  return key.empty() ? OwnKeyOf(kOwnGroupKeys, group) : key;
}

std::string_view FunctionCaptions::BuiltIn(std::string_view key, std::string_view languageID) {
  for (const BuiltInCaption& caption : kCaptions) {
    if (caption.key != key) continue;
    if (languageID == "de") return caption.german;
    if (languageID == "fr") return caption.french;
    return caption.english;
  }
  return {};
}

}  // namespace settings
