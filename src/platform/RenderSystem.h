#pragma once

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

}  // namespace eng
