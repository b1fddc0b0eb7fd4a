#pragma once

#include <QtGlobal>

namespace qb {

// The main window builds its controls once and registers each group of them here; the part of
// the program that owns a group reaches it through that group's accessor (StoryUi(), MenusUi()…),
// so that nothing below the main window needs to know the window itself. A group is only
// reachable while it is registered: Has() tells.
template <class Group>
class ControlRegistry {
public:
    static void Register(Group* group) { Current() = group; }
    static void Unregister(const Group* group) {
        if (Current() == group) Current() = nullptr;
    }
    static bool Has() { return Current() != nullptr; }
    static Group& Get() {
        Q_ASSERT(Current());
        return *Current();
    }

private:
    static Group*& Current() {
        static Group* group = nullptr;
        return group;
    }
};

}  // namespace qb
