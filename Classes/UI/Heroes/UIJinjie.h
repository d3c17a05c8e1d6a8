#pragma once
// UIJinjie (jinjie: advancement): every advancement the game offers, in five tabs: the story
// advancements, which each need a hero nightmare copy cleared first, and four free lists. An entry shows
// the hero, its soul cost and rebirths needed, marks a hero already advanced and opens the confirmation
// (UIJinjiesure), where the checks and the advancement happen; a story entry also opens the hero's
// nightmare copy. The top bar shows the blue and purple souls.
#include <json/json.h>

#include "Classes/Data/Records/DT_Jinjie.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/Kit.h"

class DT_Actor;

// The story list: one cell per "juqing" row, side by side.
class JinjieCellNode : public vorlan::Node {
  public:
    static constexpr vorlan::Size kTableSize{800, 450};
    static constexpr vorlan::Vec2 kTablePos{130, 100};
    static constexpr vorlan::Size kCellSize{300, 450};

    JinjieCellNode();
    static vorlan::Ptr<JinjieCellNode> create();
    void onEnter() override;
    // Reloads the list in place.
    void refresh();
    vorlan::TableView* table() const { return table_; }

  private:
    kit::ListSource source_;
    vorlan::TableView* table_ = nullptr;
};

// A free list (types 1..4: "yijin", "erjin", "baqi", "xiuluo"): four cells a row.
class JinjieFreeCellNode : public vorlan::Node {
  public:
    static constexpr vorlan::Size kTableSize{800, 480};
    static constexpr vorlan::Vec2 kTablePos{130, 70};
    static constexpr vorlan::Size kRowSize{800, 250};
    static constexpr int kPerRow = 4;
    static constexpr float kStep = 200;
    static constexpr int kCellTag = 1112;

    JinjieFreeCellNode();
    static vorlan::Ptr<JinjieFreeCellNode> create();
    // Takes the type's rows and builds the list.
    void setType(int type);
    // Reloads the list in place.
    void refresh();
    int type() const { return type_; }
    vorlan::TableView* table() const { return table_; }
    // The array of a type's rows: "yijin", "erjin", "baqi", "xiuluo"; empty for any other type.
    static const char* arrayName(int type);

  private:
    kit::ListSource source_;
    vorlan::TableView* table_ = nullptr;
    int type_ = 0;
    Json::Value rows_;
};

class UIJinjie : public CCBLayerBase {
  public:
    static constexpr int kFreeLists = 4;
    static constexpr int kTopZ = 9999;
    // Where the confirmation and the nightmare copy open on the main scene.
    static constexpr int kSureZ = 11;
    static constexpr int kCopyZ = 50;

    static vorlan::LayoutTable<UIJinjie> layout();
    ~UIJinjie() override;
    void onEnter() override;

    // Writes the two soul counts.
    void refresh();

    void cb_close(vorlan::Node* sender);
    void cb_juqing(vorlan::Node* sender);  // juqing: the story list
    void cb_ziyou(vorlan::Node* sender);   // ziyou: free list 1
    void cb_erjin(vorlan::Node* sender);   // erjin: free list 2
    void cb_baqi(vorlan::Node* sender);    // baqi: free list 3
    void cb_xiuluo(vorlan::Node* sender);  // xiuluo: free list 4

    JinjieCellNode* storyList() const { return story_; }
    JinjieFreeCellNode* freeList(int type) const;

    vorlan::Sprite* sp_selete = nullptr;
    vorlan::Node* nd_up = nullptr;
    vorlan::Label* lb_lanhunc = nullptr;  // lanhun count: blue souls
    vorlan::Label* lb_zihunc = nullptr;   // zihun count: purple souls

  private:
    // Marks the tab and shows one list: 0 the story, 1..4 a free list.
    void showList(vorlan::Node* sender, int list);

    JinjieCellNode* story_ = nullptr;
    JinjieFreeCellNode* free_[kFreeLists] = {};
    bool entered_ = false;
};

// Opens the confirmation of one row above the advancement screen.
void openjinjiesure(const DT_Jinjie& row);

// UIJinjiecell: one story entry, with the hero standing, its nightmare copy and its advance button.
class UIJinjiecell : public CCBLayerBase {
  public:
    static constexpr vorlan::Vec2 kFigurePos{120, 80};

    static vorlan::LayoutTable<UIJinjiecell> layout();
    // Fills the cell from "juqing"[index].
    void setdata(int index);
    void cb_jinjie(vorlan::Node* sender);
    // fuben: the nightmare copy of the row, after its checks.
    void cb_fuben(vorlan::Node* sender);
    const DT_Jinjie& row() const { return row_; }

    vorlan::Sprite* sp_yijinjie = nullptr;   // yi jinjie: advanced already
    vorlan::Label* lb_counthun = nullptr;    // count hun: souls
    vorlan::Label* lb_countzhuan = nullptr;  // count zhuan: rebirths
    vorlan::Label* lb_name = nullptr;

  private:
    DT_Jinjie row_;
    int index_ = 0;
};

// UIJinjiefreecell: one free entry, with the hero's portrait and its advance button.
class UIJinjiefreecell : public CCBLayerBase {
  public:
    static constexpr vorlan::Vec2 kPortraitPos{60, 120};

    static vorlan::LayoutTable<UIJinjiefreecell> layout();
    void setdata(const Json::Value& row);
    void cb_jinjie(vorlan::Node* sender);
    const DT_Jinjie& row() const { return row_; }

    vorlan::Sprite* sp_yijinjie = nullptr;
    vorlan::Label* lb_counthun = nullptr;
    vorlan::Label* lb_countzhuan = nullptr;
    vorlan::Label* lb_name = nullptr;
    vorlan::Sprite* sp_hun2 = nullptr;  // the blue soul icon
    vorlan::Sprite* sp_hun1 = nullptr;  // the purple soul icon

  private:
    DT_Jinjie row_;
};

// A standing figure of a hero record, from its battle animation; null when the record has none.
vorlan::Ptr<vorlan::Node> jinjiefigure(const DT_Actor* record);
