#pragma once
// Townchose: town choice, the pop-up listing the towns reached; touching a town's name travels there.
#include <memory>
#include <string>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/scene/Scene.h"

class Townchose : public CCBLayerBase {
  public:
    static constexpr int kNamedTowns = 12;
    static vorlan::LayoutTable<Townchose> layout();
    void onEnter() override;
    void cb_close(vorlan::Node* sender);
    // The name of a town; past the named towns the name is empty.
    static std::string townname(int town);
    vorlan::TableView* table() const { return table_; }

  private:
    void fill(vorlan::TableViewCell& cell, int index);
    std::unique_ptr<kit::ListSource> source_;
    vorlan::TableView* table_ = nullptr;
};
