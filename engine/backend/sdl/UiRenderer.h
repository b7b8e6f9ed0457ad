#pragma once
// Draws what sits on top of the 3D scene with Dear ImGui draw lists: world labels at their
// projected positions, then the UI draw list (rounded rects, sprites, filled images, clipped
// scroll views, aligned and outlined text). Sprites are uploaded as textures and uploaded again
// when their version changes. Internal to the SDL backend.

#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/TextDrawer.h"

#include <imgui.h>

#include <string>
#include <unordered_map>

namespace engine {

struct LabelItem;
struct Sprite;
struct UiDrawCommand;
struct UiDrawList;

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(bool gles, std::string& error);
    /// Starts an overlay frame for a drawable of `width` x `height` pixels.
    void BeginFrame(int width, int height, float dt);
    /// World labels, far ones first.
    void AddLabels(const LabelItem* labels, std::size_t count);
    void AddUi(const UiDrawList& list);
    /// The draw list of the frame (between BeginFrame and EndFrame) and the fonts, for overlays.
    ImDrawList& drawList() { return *list_; }
    const FontSet& fonts() const { return fonts_; }
    /// Submits everything added since BeginFrame.
    void EndFrame();

private:
    ImVec2 ToImGui(float x, float y) const { return {x, static_cast<float>(height_) - y}; }
    void AddRect(const UiDrawCommand& c);
    void AddRadialFill(ImTextureID tex, const ImVec2& min, const ImVec2& max, ImVec2 uvMin, ImVec2 uvMax,
                       float amount, ImU32 col);
    ImTextureID TextureOf(const Sprite& s);
    void UploadFontAtlas();
    void RenderDrawData(ImDrawData* data);

    ImGuiContext* context_ = nullptr;
    FontSet fonts_;
    TextDrawer text_;
    GlProgram program_;
    GLuint fontTexture_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    bool gles_ = false;
    int width_ = 1, height_ = 1;
    struct SpriteTexture {
        GLuint id = 0;
        std::uint32_t version = 0;
    };
    std::unordered_map<const Sprite*, SpriteTexture> sprites_;
    ImDrawList* list_ = nullptr;
    int clipDepth_ = 0;
};

} // namespace engine
