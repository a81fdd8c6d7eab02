/*
 * Extends the item setup with two more corner lists, one for each bridge outline, built from scene
 * values. The outlines later write and read these lists through InsideOutlineList.
 */
#include "game/level/bridge_part.h"

#include "platform/core/fields.h"

namespace game {

void BridgePartScript::Describe(hy::Fields& f) {
    BaseItemScript::Describe(f);
    f.Field("Collider1IsInsideBridgeOutline1", Collider1IsInsideBridgeOutline1);
    f.Field("Collider2IsInsideBridgeOutline1", Collider2IsInsideBridgeOutline1);
    f.Field("Collider3IsInsideBridgeOutline1", Collider3IsInsideBridgeOutline1);
    f.Field("Collider4IsInsideBridgeOutline1", Collider4IsInsideBridgeOutline1);
    f.Field("Collider1IsInsideBridgeOutline2", Collider1IsInsideBridgeOutline2);
    f.Field("Collider2IsInsideBridgeOutline2", Collider2IsInsideBridgeOutline2);
    f.Field("Collider3IsInsideBridgeOutline2", Collider3IsInsideBridgeOutline2);
    f.Field("Collider4IsInsideBridgeOutline2", Collider4IsInsideBridgeOutline2);
}

void BridgePartScript::OnCreate() {
    // This must run: it fills ListOfColliders, without which CornerIndexOf finds no marker and the
    // outlines never mark a corner.
    BaseItemScript::OnCreate();
    // The lists copy the eight fields once; later marks change the lists and leave the fields as
    // they were.
    ListOfInsideBridgeOutline1Booleans = {Collider1IsInsideBridgeOutline1, Collider2IsInsideBridgeOutline1,
                                          Collider3IsInsideBridgeOutline1, Collider4IsInsideBridgeOutline1};
    ListOfInsideBridgeOutline2Booleans = {Collider1IsInsideBridgeOutline2, Collider2IsInsideBridgeOutline2,
                                          Collider3IsInsideBridgeOutline2, Collider4IsInsideBridgeOutline2};
}

}  // namespace game
