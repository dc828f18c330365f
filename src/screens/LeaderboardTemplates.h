#pragma once

namespace eng {
class Engine;
class GameObject;
class Scene;
}  // namespace eng

namespace tob {

struct LeaderboardConfig;

// Registers "PopUps/LeaderboardManagerPopup" (the three boards, configured from the
// leaderboard tuning each time it opens) and "PopUps/EnterNamePopup" (the name entry).
void RegisterLeaderboardPopups(eng::Engine& engine);

// The templates themselves (tests build them directly).
eng::GameObject* BuildLeaderboardManagerPopup(eng::Scene& scene, const LeaderboardConfig& config,
                                              int initialRankAmount);
eng::GameObject* BuildEnterNamePopup(eng::Scene& scene);

}  // namespace tob
