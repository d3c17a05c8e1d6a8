#pragma once
// The screen kit's base: every screen, pop-up, panel and table cell is a layer whose node tree comes from
// its layout file "ccb/<Class>.json". The class adds the behaviour and names its members and menu handlers
// in one short table:
//
//     class MsgBox : public CCBLayerBase {
//       public:
//         static vorlan::LayoutTable<MsgBox> layout() {
//             return {{"lb_title", &MsgBox::lb_title}, {"cb_sure", &MsgBox::cb_sure}};
//         }
//         vorlan::Label* lb_title = nullptr;
//         void cb_sure(vorlan::Node* sender);
//     };
//
// Members are plain pointers named as the layout names the node; the node tree owns the nodes. The
// prefix tells the type: lb_ label, sp_ sprite, s9_ nine-slice sprite, mi_ menu item, mu_ menu, nd_ plain
// node. A node of another type leaves the member null and logs one assertion line naming the table's place
// in the source; a member the layout lacks stays null quietly. A handler name the table does not know
// leaves its menu item doing nothing.
#include <concepts>
#include <string>

#include "engine/scene/Scene.h"

class CCBLayerBase : public vorlan::Layer {
  public:
    // Closes the screen: it leaves its parent and is destroyed once the current callback is over.
    void close() { removeFromParent(); }
};

// createccb: builds a new screen of class T from the layout of that name (every caller passes the class
// name), binding T's layout table. Every call reads a fresh tree; two screens never share members. The
// caller adds the screen to a parent; one that is never added goes at the end of the frame.
template <class T>
requires std::derived_from<T, vorlan::Node> vorlan::Ptr<T> createccb(const std::string& name) {
    return vorlan::createLayout<T>(name);
}
