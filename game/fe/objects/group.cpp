/*
 * Answers FocusGained by searching the current screen's objects for those that carry the group's
 * id and sending the message on to one of them. The choice rests on lastMember, which is set on
 * each hand-over and by PGROUP_remember, and cleared by TakeResources.
 */
#include "game/fe/objects/group.h"

#include <algorithm>

#include "game/fe/core/screen.h"
#include "game/fe/objects/object_types.h"

namespace {

struct GroupObject : FEObject {
    static constexpr std::string_view kBlockName = "pGROUP";

    FeArg handle(const FeMessage& message) {
        switch (message.kind) {
            case FeMsg::Destroy: FEOBJ_basefree(*this); break;
            case FeMsg::TakeResources: lastMember = nullptr; break;
            case FeMsg::ParseKey: return true;
            case FeMsg::FocusGained:
                if (FEObject* member = memberToFocus()) {
                    lastMember = member;
                    FEOBJ_send(member, FeMsg::FocusGained, {}, message.param);
                }
                break;
            default: break;
        }
        return {};
    }

    FEObject* memberToFocus() const {
        if (!FE_currentscreen()) return nullptr;
        std::vector<FEObject*> members = FE_currentscreen()->objects;
        std::erase_if(members, [&](const FEObject* object) { return object->groupId != id; });
        const auto last = std::ranges::find(members, lastMember);
        if (last == members.end()) return members.empty() ? nullptr : members.front();
        // The pointer used here comes from the screen's own list, not from lastMember. A
        // remembered member that can't take the focus gives way to the first usable one; with none
        // remembered on this screen, the first member was chosen above.
        if (FEOBJ_isusable(**last)) return *last;
        const auto usable =
            std::ranges::find_if(members, [](const FEObject* member) { return FEOBJ_isusable(*member); });
        return usable == members.end() ? nullptr : *usable;
    }

    const FEObject* lastMember = nullptr;  // only ever compared: it may have gone with an overlay
};

}  // namespace

void PGROUP_remember(const FEObject& member) {
    if (auto* group = objectAs<GroupObject>(FEOBJ_find(FE_globalcontext(), member.groupId)))
        group->lastMember = &member;
}

void registerGroupType() {
    FEOBJ_registertype<GroupObject>(FeType::Group);
}
