#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"

namespace vorlan {

// One line of a screen's layout table: a member that receives the layout's node of that name, or a
// menu handler that the layout's items name. A member whose node has another type stays null, and one
// line naming this table's place in the source is logged; a member the layout lacks stays null quietly.
template <class S>
struct LayoutEntry {
    // The place in the source where the entry is written, for the log.
    struct Place {
        const char* file;
        const char* function;
        int line;
    };

    template <class N>
    requires std::derived_from<N, Node> LayoutEntry(const char* entryName, N* S::*member,
                                                    const char* file = __builtin_FILE(),
                                                    const char* function = __builtin_FUNCTION(),
                                                    int line = __builtin_LINE())
        : name(entryName), place{file, function, line} {
        assign = [member](S& screen, Node* node) {
            N* typed = dynamic_cast<N*>(node);
            screen.*member = typed;
            return typed != nullptr;
        };
    }
    LayoutEntry(const char* entryName, void (S::*fn)(Node*), const char* file = __builtin_FILE(),
                const char* function = __builtin_FUNCTION(), int line = __builtin_LINE())
        : name(entryName), handler(fn), place{file, function, line} {}

    const char* name;
    std::function<bool(S&, Node*)> assign;
    void (S::*handler)(Node*) = nullptr;
    Place place;
};

// A screen class declares its members and handlers in one table:
//     static LayoutTable<MsgBox> layout() {
//         return {{"lb_title", &MsgBox::lb_title}, {"cb_sure", &MsgBox::cb_sure}};
//     }
template <class S>
using LayoutTable = std::vector<LayoutEntry<S>>;

// What the reader asks of a screen while it builds the screen's layout.
class LayoutBinder {
  public:
    virtual ~LayoutBinder() = default;
    // Answers whether the name is one of the screen's members (stored or not).
    virtual bool assign(const std::string& name, Node* node, const std::string& file) = 0;
    // The handler for an item's handler name, or empty.
    virtual MenuItem::Handler handler(const std::string& name) = 0;
};

// The path of a named layout: "ccb/<name>.json" under the resource root.
std::string layoutPath(const std::string& name);

// Builds the layout's tree into root (its own properties are applied to root). The file is parsed and
// checked once and then kept; each call builds a new tree. A missing or malformed layout logs a message
// naming the file and ends the program.
void buildLayout(const std::string& name, Node& root, LayoutBinder* binder);
// Builds a layout into a plain layer, binding nothing.
Ptr<Node> createLayout(const std::string& name);
// Forgets the parsed layouts (tests).
void clearLayoutCache();

template <class S>
concept HasLayoutTable = requires {
    { S::layout() } -> std::convertible_to<LayoutTable<S>>;
};

// Makes a screen of class S from the layout of the same name (or the name given), binding its table.
template <class S>
requires std::derived_from<S, Node> Ptr<S> createLayout(const std::string& name) {
    class Binder : public LayoutBinder {
      public:
        explicit Binder(S& screen) : screen_(screen) {}
        bool assign(const std::string& name, Node* node, const std::string& file) override {
            for (const auto& entry : table()) {
                if (!entry.assign || name != entry.name) continue;
                if (!entry.assign(screen_, node)) {
                    log::assertion("layout " + file + ": member " + name + " has another type",
                                   entry.place.file, entry.place.function, entry.place.line);
                }
                return true;
            }
            return false;
        }
        MenuItem::Handler handler(const std::string& name) override {
            for (const auto& entry : table()) {
                if (!entry.handler || name != entry.name) continue;
                auto fn = entry.handler;
                S* screen = &screen_;
                std::weak_ptr<void> alive = screen_.watch();
                return [screen, fn, alive](Node* sender) {
                    if (!alive.expired()) (screen->*fn)(sender);
                };
            }
            return {};
        }

      private:
        static const LayoutTable<S>& table() {
            if constexpr (HasLayoutTable<S>) {
                static const LayoutTable<S> kTable = S::layout();
                return kTable;
            } else {
                static const LayoutTable<S> kEmpty;
                return kEmpty;
            }
        }
        S& screen_;
    };
    Ptr<S> screen = makeNode<S>();
    Binder binder(*screen);
    buildLayout(name, *screen, &binder);
    return screen;
}

}  // namespace vorlan
