#pragma once

#include <cstddef>

namespace eng {

class Renderer;
class Scene;

// Frame step 6: clears to the main camera's background colour, draws the world (sprites and world
// texts by sortingOrder, then creation order) through the main camera, lays the canvases out for
// the renderer's size and draws them on top in hierarchy order. Inactive objects and disabled
// components are not drawn; canvas opacity is the CanvasGroup alpha times the colour's alpha.
// With `prefetch`, the frame is first walked without drawing to rasterise every picture it needs
// at once, in parallel (the first frame of a screen).
void RenderFrame(Scene& scene, Renderer& renderer, bool prefetch = false);

// The prefetch walk alone, for a renderer that rasterises in the background: hands every picture
// the frame would rasterise to the workers and renders the texts it would render into the text
// cache for up to `textSeconds`. Draws nothing. Returns what is still missing: rasters on the
// way plus texts not rendered yet (0: the frame can be drawn whole).
size_t PrefetchFrame(Scene& scene, Renderer& renderer, double textSeconds);

}  // namespace eng
