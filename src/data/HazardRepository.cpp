/*
 * Loads the hazards once on creation, reports duplicate names without dropping them, and serves
 * random picks from the stored list.
 */
#include "data/HazardRepository.h"

#include <utility>

#include "data/BaseRepository.h"
#include "data/RecordLookup.h"

namespace tob {

HazardRepository::HazardRepository() : HazardRepository(DataSources::Current()) {
}

HazardRepository::HazardRepository(DataSources sources) : m_sources(std::move(sources)) {
}

void HazardRepository::OnCreate() {
    BaseRepository<HazardData> baseRepo(m_sources);
    std::vector<HazardData> hazards = baseRepo.GetGameData(HazardsFileName);
    ProblemLog problems;
    CheckHazards(hazards, BaseRepositoryCore::ContentPath(HazardsFileName), problems);
    // Runs after the check because it empties the local list. A name that occurs twice stays
    // stored twice, so GetRandomHazard picks it twice as often.
    Hazards = RecordLookup::Seal(std::move(hazards));
}

void HazardRepository::CheckHazards(const std::vector<HazardData>& hazards, const std::string& file,
                                    ProblemLog& problems) {
    RecordLookup::ReportDuplicateNames(hazards, file, problems);
}

std::shared_ptr<const HazardData> HazardRepository::GetRandomHazard() const {
    return RecordLookup::PickUniform(Hazards, BaseRepositoryCore::ContentPath(HazardsFileName));
}

}  // namespace tob
