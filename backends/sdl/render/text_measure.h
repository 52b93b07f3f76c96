// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

#include "backends/sdl/sdl_handles.h"
#include "engine/ui/text_fit.h"

namespace sdl {

// `utf8` in `font` laid out as the UI renderer draws it, SDL_ttf's lines at most `wrap`
// pixels wide: the block's size and the widest piece that cannot be broken (a word between
// spaces; a single character of the scripts written without them, Chinese and Japanese).
engine::TextBlock measure_text(TTF_Font* font, const std::string& utf8, int wrap);

}  // namespace sdl
