// Whether a font has its own glyphs for a text, and the first of a list of
// faces that has: how our FreeCell's status line finds a face with the
// suits' signs where the dialog font has none.
#include <gtest/gtest.h>

#include "base/gdi_win.h"

namespace {

constexpr wchar_t kSigns[] = L"\u2663\u2666\u2665\u2660";
// No font maps a noncharacter.
constexpr wchar_t kNoGlyph[] = L"A\uFFFF";

TEST(GdiGlyphs, HasGlyphsTellsAMissingOne) {
  const dlm::win::UniqueFont font = dlm::win::MakeFont(L"MS Sans Serif", 8, 96);
  ASSERT_TRUE(font);
  EXPECT_TRUE(dlm::win::HasGlyphs(font.get(), L"Deal 3"));
  EXPECT_FALSE(dlm::win::HasGlyphs(font.get(), kNoGlyph));
}

// The status line's faces, the dialog's own first: one of them has the
// signs here (under Wine, DejaVu Sans: Wine's own faces lack them).
TEST(GdiGlyphs, AFaceWithTheSuitsSigns) {
  static constexpr const wchar_t* kFaces[] = {
      L"MS Sans Serif", L"Microsoft Sans Serif", L"Tahoma", L"Segoe UI", L"Arial", L"DejaVu Sans"};
  const dlm::win::UniqueFont font = dlm::win::FontWithGlyphs(kSigns, kFaces, 8, 96);
  ASSERT_TRUE(font) << "no face with the suits' signs";
  EXPECT_TRUE(dlm::win::HasGlyphs(font.get(), kSigns));
  EXPECT_FALSE(dlm::win::FontWithGlyphs(kNoGlyph, kFaces, 8, 96));
}

}  // namespace
