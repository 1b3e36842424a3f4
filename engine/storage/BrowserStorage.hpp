#pragma once
// In the browser the data directory is an in-memory file system mirrored to the page's IndexedDB:
// after each commit the store asks the page to copy what changed (the page's shell coalesces the
// copies, one at a time). Elsewhere the files are on disk already and this does nothing.
namespace atelier {
void PersistBrowserStorage();
} // namespace atelier
