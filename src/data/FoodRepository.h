#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DataSources.h"
#include "data/FoodData.h"
#include "data/ProblemLog.h"
#include "data/SharedList.h"
#include "data/Singleton.h"

namespace tob {

// The food kinds of the content file, loaded when the service is created.
class FoodRepository : public Singleton<FoodRepository> {
public:
    static constexpr const char* kDefaultFileName = "foods";

    FoodRepository();
    explicit FoodRepository(DataSources sources);

    std::vector<std::shared_ptr<const FoodData>> Foods;
    std::string FoodsFileName = kDefaultFileName;

    // The stored food whose name equals itemName without regard to case (the first in file order
    // if the file repeats it); itemFilter is not used. Null, logged, when there is none.
    std::shared_ptr<const FoodData> GetFoodByName(const std::string& itemName,
                                                  const SharedList<std::string>& itemFilter = {}) const;

    // Duplicate names, and every one of the seven food keys present exactly once and no other
    // name; the content check runs them too.
    static void CheckFoods(const std::vector<FoodData>& foods, const std::string& file, ProblemLog& problems);

protected:
    void OnCreate() override;

private:
    DataSources m_sources;
};

}  // namespace tob
