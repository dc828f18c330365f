#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DataSources.h"
#include "data/HazardData.h"
#include "data/ProblemLog.h"
#include "data/Singleton.h"

namespace tob {

// The hazards of the content file, loaded when the service is created.
class HazardRepository : public Singleton<HazardRepository> {
public:
    static constexpr const char* kDefaultFileName = "hazards";

    HazardRepository();
    explicit HazardRepository(DataSources sources);

    std::vector<std::shared_ptr<const HazardData>> Hazards;
    std::string HazardsFileName = kDefaultFileName;

    // A uniform random pick among all hazards (the game's generator). Null, logged, when there
    // are none.
    std::shared_ptr<const HazardData> GetRandomHazard() const;

    // Duplicate names; the content check runs it too.
    static void CheckHazards(const std::vector<HazardData>& hazards, const std::string& file, ProblemLog& problems);

protected:
    void OnCreate() override;

private:
    DataSources m_sources;
};

}  // namespace tob
