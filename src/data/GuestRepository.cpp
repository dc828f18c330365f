/*
 * Loads the guest looks once on creation, reports problems without dropping records, and hands out
 * random picks from the stored list. The check is static and works on plain records, so it can run
 * without a repository instance.
 */
#include "data/GuestRepository.h"

#include <utility>

#include "data/BaseRepository.h"
#include "data/RecordLookup.h"

namespace tob {

GuestRepository::GuestRepository() : GuestRepository(DataSources::Current()) {
}

GuestRepository::GuestRepository(DataSources sources) : m_sources(std::move(sources)) {
}

void GuestRepository::OnCreate() {
    BaseRepository<GuestData> baseRepo(m_sources);
    std::vector<GuestData> guests = baseRepo.GetGameData(GuestFileName);
    ProblemLog problems;
    CheckGuests(guests, BaseRepositoryCore::ContentPath(GuestFileName), problems);
    // Moves the records into shared read-only objects, so the check has to run before it.
    Guests = RecordLookup::Seal(std::move(guests));
}

void GuestRepository::CheckGuests(const std::vector<GuestData>& guests, const std::string& file, ProblemLog& problems) {
    RecordLookup::ReportDuplicateNames(guests, file, problems);
    for (size_t i = 0; i < guests.size(); ++i) {
        const GuestData& guest = guests[i];
        // Pairs each key's name with whether its list is empty, so one loop can report all three;
        // a guest with no speech at all gives three separate problems.
        const std::pair<const char*, bool> speech[] = {
            {"IdleDialogue", guest.IdleDialogue.empty()},
            {"SuccessDialogue", guest.SuccessDialogue.empty()},
            {"AngryDialogue", guest.AngryDialogue.empty()},
        };
        for (const auto& [key, empty] : speech) {
            if (empty) {
                problems.Report(ProblemLog::RecordPlace(file, i, guest.name) + ": key \"" + key +
                                "\" has no lines; the guest says nothing there");
            }
        }
    }
}

std::shared_ptr<const GuestData> GuestRepository::GetGuestByName(const std::string& itemName,
                                                                 const SharedList<std::string>& itemFilter) const {
    static_cast<void>(itemName);
    static_cast<void>(itemFilter);
    // The file name is passed along to label the message logged when the list is empty.
    return RecordLookup::PickUniform(Guests, BaseRepositoryCore::ContentPath(GuestFileName));
}

}  // namespace tob
