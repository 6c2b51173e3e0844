#pragma once
// The solid brushes a dialog creates when it opens and releases when it
// closes. Released from WM_DESTROY, so every way out of the dialog (OK, cancel,
// the close box, a quit request that ends its loop) gives them back, and no
// colour request can meet a brush already deleted.
#include <windows.h>

#include <array>
#include <cstddef>

template <std::size_t Count>
class DialogBrushes {
  public:
    // Creates one brush per colour, first releasing any left from an earlier opening.
    void create(const std::array<COLORREF, Count>& colours) {
        release();
        for (std::size_t i = 0; i < Count; ++i) {
            brushes_[i] = CreateSolidBrush(colours[i]);
        }
    }

    void release() {
        for (HBRUSH& brush : brushes_) {
            if (brush != nullptr) {
                DeleteObject(brush);
                brush = nullptr;
            }
        }
    }

    HBRUSH operator[](std::size_t i) const { return brushes_[i]; }

  private:
    std::array<HBRUSH, Count> brushes_{};
};

// A colour request answered with `brush`: the handle as the dialog procedure's answer.
inline INT_PTR brush_answer(HBRUSH brush) {
    return reinterpret_cast<INT_PTR>(brush);
}
