#pragma once
// The bar of the painting steps follows the painted share: each check raises it by two at most
// while it lags behind, and 99 counts as done, so it reaches 100 only past 98 %.
namespace atelier {
inline int PaintJudgeNext(int process, double painted) {
    if (!(painted > process)) return process;
    if (process < 100) ++process;
    if (process < 100) ++process;
    return process >= 99 ? 100 : process;
}
} // namespace atelier
