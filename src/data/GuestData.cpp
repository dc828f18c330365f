/*
 * Fills a guest record key by key through the reader; its three speech lists fall back to empty,
 * which CheckGuests later reports.
 */
#include "data/GuestData.h"

#include "data/JsonRecordReader.h"

namespace tob {

GuestData GuestData::Project() const {
    return *this;
}

GuestData GuestData::FromJson(JsonRecordReader& in) {
    GuestData guest;
    in.Read("name", guest.name, "");
    in.Read("GuestPrefabLocation", guest.GuestPrefabLocation, "");
    in.Read("IdleDialogue", guest.IdleDialogue, {});
    in.Read("SuccessDialogue", guest.SuccessDialogue, {});
    in.Read("AngryDialogue", guest.AngryDialogue, {});
    return guest;
}

}  // namespace tob
