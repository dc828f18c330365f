#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DataSources.h"
#include "data/GuestData.h"
#include "data/ProblemLog.h"
#include "data/SharedList.h"
#include "data/Singleton.h"

namespace tob {

// The guest looks of the content file, loaded when the service is created.
class GuestRepository : public Singleton<GuestRepository> {
public:
    static constexpr const char* kDefaultFileName = "guests";

    GuestRepository();
    explicit GuestRepository(DataSources sources);

    std::vector<std::shared_ptr<const GuestData>> Guests;
    std::string GuestFileName = kDefaultFileName;

    // A uniform random pick among all guests (the game's generator); both arguments are
    // ignored. Null, logged, when there are no guests.
    std::shared_ptr<const GuestData> GetGuestByName(const std::string& itemName = "",
                                                    const SharedList<std::string>& itemFilter = {}) const;

    // Duplicate names and guests without speech; the content check runs them too.
    static void CheckGuests(const std::vector<GuestData>& guests, const std::string& file, ProblemLog& problems);

protected:
    void OnCreate() override;

private:
    DataSources m_sources;
};

}  // namespace tob
