#pragma once

class KeyPoster;

// Paint actions: the layer, brush-size and canvas-rotation shortcuts of painting programs.
class PaintFunc {
 public:
  explicit PaintFunc(KeyPoster& keys) : keys_(keys) {}

  void LayerSwitchUp();
  void LayerSwitchDown();
  void BrushSizeLarge();
  void BrushSizeSmall();
  void RotationLeft();
  void RotationRight();

 private:
  KeyPoster& keys_;
};
