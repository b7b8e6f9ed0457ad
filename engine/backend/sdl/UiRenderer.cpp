/*
 * Draws the labels and the HUD by recording shapes into ImGui's background draw list and then
 * replaying that list with its own GL program. Init comes first, with a GL context current; each
 * frame then runs BeginFrame, any number of AddLabels and AddUi calls, and EndFrame. The recording
 * calls write to a list pointer that BeginFrame sets and EndFrame clears, so they are valid only
 * between the two. Incoming positions have y up and are converted to ImGui's y down as they are
 * recorded. Sprite textures are uploaded on first use and cached across frames.
 */
#include "engine/backend/sdl/UiRenderer.h"

#include "engine/backend/sdl/UiShaders.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBatches.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

ImU32 ToU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// ImGui stores a texture handle of pointer size, so the GL name is widened through uintptr_t and
// narrowed again in FromTextureId. Name 0 becomes null, which AddRect takes as no texture.
ImTextureID ToTextureId(GLuint id) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id));
}
GLuint FromTextureId(ImTextureID id) {
    return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(id));
}

} // namespace

// The GL context must still be current here. GL ignores buffer names of 0, so the two buffers need
// no test of their own.
UiRenderer::~UiRenderer() {
    for (auto& [sprite, tex] : sprites_)
        if (tex.id) glDeleteTextures(1, &tex.id);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GLuint buffers[] = {vbo_, ibo_};
    glDeleteBuffers(2, buffers);
    if (context_) ImGui::DestroyContext(context_);
}

// May fail after the ImGui context has been created; the destructor then releases it.
bool UiRenderer::Init(bool gles, std::string& error) {
    gles_ = gles;
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // ImGui is only our drawing layer: no settings file
    io.LogFilename = nullptr;
    // Base-vertex draws keep big text-heavy lists in 16-bit indices (desktop GL 3.2+).
    if (!gles) io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    fonts_.LoadFiles();
    if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, gles, error)) return false;

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this index buffer binding, so RenderDrawData needs to bind only
    // the array and the vertex buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // The colour is four bytes, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    return true;
}

// Reuses the texture name when the atlas is rebuilt, so the handle given to ImGui stays the same
// and only the image changes.
void UiRenderer::UploadFontAtlas() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    if (!fontTexture_) glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    io.Fonts->SetTexID(ToTextureId(fontTexture_));
    io.Fonts->ClearTexData(); // the GPU has it; keep the CPU copy's memory free
}

// Looks the texture up by the sprite's address and uploads again when its version has changed, so
// whoever edits the pixels must change the version. Returns null when there is nothing to upload.
ImTextureID UiRenderer::TextureOf(const Sprite& s) {
    SpriteTexture& t = sprites_[&s];
    if (t.id && t.version == s.version) return ToTextureId(t.id);
    // Negative sizes count as 0. A 128x64 sprite needs 8192 entries; fewer would let glTexImage2D
    // read past the end of the array.
    const std::size_t expected =
        static_cast<std::size_t>(std::max(0, s.width)) * static_cast<std::size_t>(std::max(0, s.height));
    if (expected == 0 || s.pixels.size() < expected) {
        Log::Warning("ui", "sprite " + s.name + " has no pixels for its size; drawn blank");
        return nullptr;
    }
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows are stored top first, which is also how the UI's v coordinates run.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.width, s.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 s.pixels.data());
    t.version = s.version;
    const_cast<Sprite&>(s).textureId = t.id;
    return ToTextureId(t.id);
}

// Selects the context and readies the fonts before opening the ImGui frame.
void UiRenderer::BeginFrame(int width, int height, float dt) {
    ImGui::SetCurrentContext(context_);
    // A minimised window may report 0; at least 1 keeps the projection's divisions finite.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    ImGuiIO& io = ImGui::GetIO();
    // Must precede NewFrame, because ImGui locks the atlas against changes while a frame is open.
    if (fonts_.Prepare(*io.Fonts, height_) || !fontTexture_) UploadFontAtlas();
    io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
    // ImGui requires a positive step, so a zero or negative one is replaced by a sixtieth of a
    // second.
    io.DeltaTime = dt > 0.f ? dt : 1.f / 60.f;
    ImGui::NewFrame();
    // No ImGui windows are used; everything goes into this one list, where later shapes cover
    // earlier ones.
    list_ = ImGui::GetBackgroundDrawList();
    clipDepth_ = 0;
}

void UiRenderer::AddLabels(const LabelItem* labels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const LabelItem& l = labels[i];
        // The clamp sets the drawn size, while the test below uses the raw height: 6 is drawn at
        // 9, 200 at 120, and 4 is skipped.
        float px = std::clamp(l.pixelHeight, 9.f, 120.f);
        if (l.pixelHeight < 5.f) continue; // too far away to read
        if (l.alpha < 0.02f) continue;     // hidden under a HUD panel
        TextDrawer::Style style;
        style.size = px;
        style.color = l.label->color;
        style.color.a *= l.alpha;
        style.outline = l.label->outline;
        style.bold = true;
        ImVec2 c = ToImGui(l.screen.x, l.screen.y);
        // A box centred on the point; the text centres in it and may overflow it freely.
        text_.Draw(*list_, fonts_, l.label->text, style, ImVec2(c.x - 1.f, c.y - px * 0.5f),
                   ImVec2(c.x + 1.f, c.y + px * 0.5f));
    }
}

// Builds a fan of triangles from the centre to the rectangle's border, up to the angle `amount`
// stands for. AddRect has already excluded empty rectangles, over whose width and height uvAt
// divides.
void UiRenderer::AddRadialFill(ImTextureID tex, const ImVec2& min, const ImVec2& max, ImVec2 uvMin,
                               ImVec2 uvMax, float amount, ImU32 col) {
    // Clockwise from twelve o'clock, as cooldown dials run.
    constexpr int kSteps = 64;
    const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    const float hw = (max.x - min.x) * 0.5f, hh = (max.y - min.y) * 0.5f;
    // The number of triangles follows the amount: a quarter takes 16 of the 64, and a sliver still
    // gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * amount)));
    auto uvAt = [&](const ImVec2& p) {
        return ImVec2(uvMin.x + (p.x - min.x) / (max.x - min.x) * (uvMax.x - uvMin.x),
                      uvMin.y + (p.y - min.y) / (max.y - min.y) * (uvMax.y - uvMin.y));
    };
    auto edge = [&](float angle) {
        // Angle 0 points up because y grows downwards, and growing angles turn clockwise.
        float dx = std::sin(angle), dy = -std::cos(angle);
        // The nearer of the two border hits counts. In a 200x100 box at 45 degrees the side is 141
        // away and the top 70.7, so the point is 50 right and 50 up from the centre. The guards
        // avoid dividing by almost zero.
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                           std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        return ImVec2(c.x + dx * t, c.y + dy * t);
    };
    // The texture is set before reserving, since a change of texture can start a new draw command.
    list_->PushTextureID(tex);
    // ImGui wants exactly as many vertices and indices written as were reserved: three of each per
    // triangle.
    list_->PrimReserve(steps * 3, steps * 3);
    const ImVec2 cuv = uvAt(c);
    for (int i = 0; i < steps; ++i) {
        float a0 = 6.2831853f * amount * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = 6.2831853f * amount * static_cast<float>(i + 1) / static_cast<float>(steps);
        ImVec2 p0 = edge(a0), p1 = edge(a1);
        // Read before the writes, because each PrimWriteVtx moves the current index on. The three
        // vertices are then idx to idx + 2.
        auto idx = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
        list_->PrimWriteVtx(c, cuv, col);
        list_->PrimWriteVtx(p0, uvAt(p0), col);
        list_->PrimWriteVtx(p1, uvAt(p1), col);
        list_->PrimWriteIdx(idx);
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(idx + 1));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(idx + 2));
    }
    list_->PopTextureID();
}

// Settles the geometry first, then the texture, then how much of the shape is filled, and leaves
// early when nothing would show.
void UiRenderer::AddRect(const UiDrawCommand& c) {
    if (c.color.a <= 0.f || c.rect.width <= 0.f || c.rect.height <= 0.f) return;
    ImVec2 min = ToImGui(c.rect.x, c.rect.yMax()), max = ToImGui(c.rect.xMax(), c.rect.y);
    const ImU32 col = ToU32(c.color);
    // At most half the shorter side: a radius of 16 on a 200x20 bar becomes 10, giving round ends.
    const float rounding = std::min(c.cornerRadius, std::min(max.x - min.x, max.y - min.y) * 0.5f);

    ImTextureID tex = nullptr;
    ImVec2 uvMin(0, 0), uvMax(1, 1);
    if (c.sprite) tex = TextureOf(*c.sprite);
    // A sprite that could not be uploaded is skipped rather than shown as a solid block.
    if (c.sprite && !tex) return;
    if (c.sprite && c.preserveAspect && c.sprite->height > 0) {
        // Fit the sprite's shape inside the rectangle, centred.
        float aspect = static_cast<float>(c.sprite->width) / static_cast<float>(c.sprite->height);
        float w = max.x - min.x, h = max.y - min.y;
        // A 64x32 sprite has aspect 2. In a 300x100 box it becomes 200 wide with 50 free on each
        // side; in 100x100 it becomes 50 high with 25 above and below.
        if (w / h > aspect) {
            float nw = h * aspect;
            min.x += (w - nw) * 0.5f;
            max.x = min.x + nw;
        } else {
            float nh = w / aspect;
            min.y += (h - nh) * 0.5f;
            max.y = min.y + nh;
        }
    }
    // Solid shapes use the atlas's white texel, so the radial fill can treat them like sprites;
    // AddRectFilled finds that texel by itself.
    if (!tex) {
        tex = ImGui::GetIO().Fonts->TexID;
        uvMin = uvMax = ImGui::GetIO().Fonts->TexUvWhitePixel;
    }

    // The fill amount counts only for the Filled type; other images are drawn whole whatever it
    // says.
    float amount = c.imageType == Image::Type::Filled ? std::clamp(c.fillAmount, 0.f, 1.f) : 1.f;
    if (amount <= 0.f) return;
    if (amount < 1.f && c.fillOrigin == Image::FillOrigin::Radial) {
        AddRadialFill(tex, min, max, uvMin, uvMax, amount, col);
        return;
    }
    bool clipped = false;
    if (amount < 1.f) {
        // Draw the whole shape through a clip of the filled part, so rounded ends stay round.
        ImVec2 cmin = min, cmax = max;
        // Left keeps the left part: 200 wide at 0.25 shows the first 50. Other origins fill from
        // the bottom up, so 100 high at 0.25 shows the lowest 25.
        if (c.fillOrigin == Image::FillOrigin::Left)
            cmax.x = min.x + (max.x - min.x) * amount;
        else
            cmin.y = max.y - (max.y - min.y) * amount;
        // True intersects with the clip already in force, so a partly filled bar cannot show
        // outside its enclosing panel.
        list_->PushClipRect(cmin, cmax, true);
        clipped = true;
    }
    if (!c.sprite)
        list_->AddRectFilled(min, max, col, rounding > 0.5f ? rounding : 0.f);
    else if (rounding > 0.5f)
        list_->AddImageRounded(tex, min, max, uvMin, uvMax, col, rounding, ImDrawFlags_RoundCornersAll);
    else
        list_->AddImage(tex, min, max, uvMin, uvMax, col);
    if (clipped) list_->PopClipRect();
}

// Commands are recorded in list order, so later ones cover earlier ones.
void UiRenderer::AddUi(const UiDrawList& ui) {
    for (const UiDrawCommand& c : ui.commands) {
        switch (c.kind) {
        case UiDrawCommand::Kind::Rect:
            AddRect(c);
            break;
        case UiDrawCommand::Kind::Text: {
            TextDrawer::Style style;
            style.size = c.fontSize;
            style.color = c.color;
            style.alignment = c.alignment;
            style.bold = c.bold;
            style.outline = c.outline;
            style.wrap = c.wrap;
            style.rich = c.richText;
            text_.Draw(*list_, fonts_, c.text, style, ToImGui(c.rect.x, c.rect.yMax()),
                       ToImGui(c.rect.xMax(), c.rect.y));
            break;
        }
        case UiDrawCommand::Kind::PushClip:
            list_->PushClipRect(ToImGui(c.rect.x, c.rect.yMax()), ToImGui(c.rect.xMax(), c.rect.y), true);
            ++clipDepth_;
            break;
        case UiDrawCommand::Kind::PopClip:
            // Only clips pushed by this list are popped; a surplus PopClip is ignored and so
            // cannot remove the clip ImGui set up itself.
            if (clipDepth_ > 0) {
                list_->PopClipRect();
                --clipDepth_;
            }
            break;
        }
    }
    // An unbalanced list must not leave its clip on whatever draws next.
    for (; clipDepth_ > 0; --clipDepth_)
        list_->PopClipRect();
}

// ImGui::Render closes the frame and completes the draw data, which must happen before it is
// replayed.
void UiRenderer::EndFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    RenderDrawData(ImGui::GetDrawData());
    list_ = nullptr;
}

// Sets the GL state it depends on instead of relying on what the scene pass left, then draws the
// commands in recorded order.
void UiRenderer::RenderDrawData(ImDrawData* data) {
    if (!data || data->CmdListsCount == 0) return;
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Order alone decides what covers what, so the scene's depth values must not reject UI pixels.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);

    const float l = data->DisplayPos.x, r = l + data->DisplaySize.x;
    const float t = data->DisplayPos.y, b = t + data->DisplaySize.y;
    // Column by column, this maps pixels to clip space with y turned over: at 1280x720 the point
    // (0, 0) becomes (-1, 1) and (1280, 720) becomes (1, -1).
    const float ortho[16] = {
        2.f / (r - l),     0, 0,  0, 0, 2.f / (t - b), 0, 0, 0, 0, -1.f, 0, (r + l) / (l - r),
        (t + b) / (b - t), 0, 1.f};
    program_.Use();
    glUniform1i(program_.Uniform("uTexture"), 0);
    glUniformMatrix4fv(program_.Uniform("uProjection"), 1, GL_FALSE, ortho);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);

    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* cl = data->CmdLists[n];
        // Each list replaces the contents of both buffers, so its commands must be drawn before
        // the next list is uploaded.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(cl->VtxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     cl->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(cl->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     cl->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : cl->CmdBuffer) {
            if (cmd.UserCallback) continue; // we add none
            ImVec4 clip = cmd.ClipRect;
            // An empty clip shows nothing, and a negative width or height would be a GL error in
            // glScissor.
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            // GL measures the scissor box from the bottom: a clip from y 100 to 300 in a height of
            // 720 starts at 720 - 300 = 420 and is 200 high.
            glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(static_cast<float>(height_) - clip.w),
                      static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
            glBindTexture(GL_TEXTURE_2D, FromTextureId(cmd.GetTexID()));
            // With an index buffer bound, GL takes this pointer as a byte offset into it, hence
            // the multiplication by the index size.
            const auto* offset =
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx)));
            const GLenum type = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
            // Offsets arise only when Init announced support for them, which it does on desktop GL
            // alone; on ES every command starts at vertex 0.
            if (cmd.VtxOffset > 0 && !gles_)
                glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), type, offset,
                                         static_cast<GLint>(cmd.VtxOffset));
            else
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), type, offset);
        }
    }
    // Clearing obeys the scissor too, so left on it would limit the next frame's clear to the last
    // clip.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace engine
