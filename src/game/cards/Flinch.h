#pragma once

namespace eng {
class SpriteRenderer;
}

namespace tob {

// How a chef or a guest shows a hit: the picture flashes red for a moment and its object shakes
// around where it stands.
void Flinch(eng::SpriteRenderer& picture);

}  // namespace tob
