/*
 * Builds a modal, dimmed layer whose spinner loops in the middle of the visible area; nothing here
 * ends it, so whoever adds the layer must remove it.
 */
#include "Classes/UI/Shell/LoadingLayer.h"

#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

LoadingLayer::LoadingLayer() {
    kit::makeModal(*this);
    const Size visible = Director::shared().visibleSize();
    kit::addDimmer(*this);
    auto spinner = SkeletonNode::create("skeleton/loading.json", "skeleton/loading.atlas", 1.0f);
    spinner->setAnimation(0, "loading", true);
    spinner->setPosition(visible.width / 2, visible.height / 2);
    addChild(spinner);
}

Ptr<LoadingLayer> LoadingLayer::create() {
    return makeNode<LoadingLayer>();
}
