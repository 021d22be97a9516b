#pragma once
// The page around the browser build (web/minihub.js holds its JavaScript side): the player's
// data folder, durable in the browser's IndexedDB, and the browser's back gesture.
namespace mh::web {

// Mounted by the page before main runs, filled from IndexedDB.
inline constexpr const char* kDataDir = "/data";

// Copies the data folder to IndexedDB after each commit of the preferences (the copy runs
// asynchronously; commits during a copy are taken by one more copy after it).
void PersistDataAfterEachCommit();

// A back gesture or back button of the browser since the last call becomes an Escape press
// (the phone's back key) in SDL's event queue.
void DeliverBackGesture();

}  // namespace mh::web
