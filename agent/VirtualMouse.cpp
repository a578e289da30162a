#include "VirtualMouse.h"

VirtualMouse::VirtualMouse(EventPoster& poster) : poster_(poster) { poster_.Connect(); }
VirtualMouse::~VirtualMouse() { poster_.Disconnect(); }
