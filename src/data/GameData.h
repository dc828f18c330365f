#pragma once

#include <vector>

namespace tob {

// The shape of every content file: one JSON object whose only key is "gameData", an array of
// record objects of type T, in the order the game uses them:
//     {"gameData": [ {...}, {...} ]}
// BaseRepository reads it; each record is mapped by T::FromJson.
template <typename T>
struct GameData {
    std::vector<T> gameData;
};

}  // namespace tob
