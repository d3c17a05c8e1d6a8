#pragma once
#include "engine/scene/Scene.h"

// LoadingLayer: the busy overlay. It dims the whole window, plays the spinner and takes every touch, so
// nothing below can be touched while the game is busy.
class LoadingLayer : public vorlan::Layer {
  public:
    LoadingLayer();
    static vorlan::Ptr<LoadingLayer> create();
};
