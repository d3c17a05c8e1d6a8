#pragma once
// The layout audit: what a player can read or tap on the screen as it stands, and the two faults a
// screenshot at one window size keeps missing. A button, a label or a tappable figure is cut when the
// window, or the list it scrolls in, ends across it although nothing lies further that way to scroll to;
// a box that takes every touch must not have another's button or label drawn over it (that button would
// still take touches in the middle of the box); and a thing is covered when a button, label, figure or
// picture drawn after it lies over it and is not its own (a
// button's caption, a label's outline, a figure's parts). Pictures count by their ink, read from the built
// files, so a picture's clear margin covers nothing and a frame drawn against the window's edge reads as cut.
// Screens are judged as they stand: the test scrolls each list and map to its ends, sizes the window and
// opens every panel, then asks the audit.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace vorlan {
class Node;
}

namespace vorlan::testing {

// What the audit tells apart.
enum class Shown {
    Button,  // a menu item
    Label,   // text, by its ink
    Figure,  // a node of its own that takes touches (a townsman, an army on a map)
    Panel,   // a picture or a coloured layer: covers, is never judged itself
    Modal,   // a box that takes every touch: what is not its own must not stand over it
};

// One thing on the screen, in scene units.
struct AuditItem {
    Node* node = nullptr;
    Shown kind = Shown::Panel;
    Rect rect;                // what it covers
    Rect clip;                // where it can show: the window within every clipping ancestor
    Node* clipper = nullptr;  // the nearest clipping ancestor, or null for the window alone
    std::size_t order = 0;    // drawing order
    std::string what;         // its member name, its text or its picture
};

// A pair that overlaps on purpose: the game's rules fix both places. Each field matches when it is empty or
// when the item's description (see AuditItem::what and its ancestors' names) holds it.
struct KeptOverlap {
    std::string_view screen;
    std::string_view under;
    std::string_view over;
    std::string_view why;
};

// The pairs every screen may show; see LayoutAudit.cpp for each reason.
std::span<const KeptOverlap> keptOverlaps();

// What the running scene shows now that a player can see, in drawing order. What is drawn before the
// topmost node that claims every touch (a modal box) is out of reach and left out; so is what is drawn
// before a panel or layer that covers the whole window.
// Nodes that a page hit-tests itself (a townsman, the portal) count as figures as well as those that
// take touches of their own.
std::vector<AuditItem> auditItems(std::span<const Node* const> figures = {});

// The faults of the running scene as it stands, one line each, naming the screen. `only` limits the
// judged items to one subtree (a pop-up over a list that it may cover).
std::vector<std::string> auditLayout(const std::string& screen, const Node* only = nullptr,
                                     std::span<const KeptOverlap> kept = keptOverlaps(),
                                     std::span<const Node* const> figures = {});

// Counts what was audited, for the closing figures a test prints.
struct AuditCount {
    int screens = 0;
    int items = 0;
};
AuditCount& auditCount();

}  // namespace vorlan::testing
