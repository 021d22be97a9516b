/*
 * Links the page and SDL: commits of the preferences call the page's save, and a polled back
 * gesture becomes key events.
 */
#include "platform/backend/web/WebPage.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include "platform/prefs/PrefsStore.h"

namespace mh::web {

void PersistDataAfterEachCommit() {
  SqlitePrefs::SetCommitListener([] { EM_ASM({ Module.persistData(); }); });
}

void DeliverBackGesture() {
  if (EM_ASM_INT({ return Module.takeBackGesture(); }) == 0) return;
  // Press and release go in together, so that a reader tracking held keys does not see Escape stay
  // down.
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
  }
}

}  // namespace mh::web
