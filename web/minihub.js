// The page's side of the game: the canvas, the log to the console, the address's options
// (?play=KniefHit&bot=1&seed=3) as the game's command line, and the durable data folder.
var Module = (function () {
  const params = new URLSearchParams(window.location.search);
  const args = [];
  for (const [name, value] of params) {
    if (!/^[a-z][a-z-]*$/.test(name)) continue;
    if (value === "1" || value === "") args.push("--" + name);
    else if (value !== "0") args.push("--" + name, value);
  }
  const status = document.getElementById("status");
  return {
    canvas: document.getElementById("canvas"),
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => (/\[error\]/.test(text) ? console.error(text) : console.log(text)),
    setStatus: (text) => { if (status) status.textContent = text; },
    preRun: [function () {
      // The art packed with the page (its pictures baked at build time).
      ENV.MINIHUB_ART_DIR = "/assets/art";
      // The player's data folder lives in the browser's IndexedDB; the game writes it back after
      // each change of its store.
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      addRunDependency("data");
      FS.syncfs(true, (err) => {
        if (err) console.warn("minihub: the stored data could not be read: " + err);
        removeRunDependency("data");
      });
    }],
    onRuntimeInitialized: () => { if (status) status.remove(); },
    // After each frame of the game's loop; the first one is timed from the page's start.
    postMainLoop: function () {
      if (this.firstFrameMs !== undefined) return;
      this.firstFrameMs = performance.now();
      console.log("minihub: first frame " + Math.round(this.firstFrameMs) + " ms after the page started");
    },
    // One copy of the data folder to IndexedDB at a time; a request during a copy runs after it.
    persistData: function () {
      if (this.persisting) { this.persistAgain = true; return; }
      this.persisting = true;
      FS.syncfs(false, (err) => {
        if (err) console.warn("minihub: the data could not be stored: " + err);
        this.persisting = false;
        if (this.persistAgain) { this.persistAgain = false; this.persistData(); }
      });
    },
    // The microphone's permission, asked once when the game first lists its microphones (the
    // browser's answer may come late: a prompt the player has not answered yet): 0 while
    // unanswered, 1 granted, 2 refused or no microphone at all. The probe's own stream is
    // closed at once; SDL's capture asks again and is given the same answer.
    microphoneAnswer: 0,
    askMicrophone: function () {
      if (this.microphoneAsked) return;
      this.microphoneAsked = true;
      const media = navigator.mediaDevices;
      const refused = (why) => {
        this.microphoneAnswer = 2;
        console.log("minihub: no microphone (" + why + "): the voice games play by touch");
      };
      if (!media || !media.getUserMedia) return refused("the page is not secure or the browser has none");
      media.getUserMedia({ audio: true, video: false }).then((stream) => {
        stream.getTracks().forEach((track) => track.stop());
        this.microphoneAnswer = 1;
      }, (error) => refused(error.name));
    },
    backGestures: 0,
    takeBackGesture: function () { const n = this.backGestures; this.backGestures = 0; return n; },
  };
})();

// The browser's back gesture is the phone's back key: the page keeps one history entry of its
// own, and going back from it is a back press.
history.pushState({ minihub: true }, "");
window.addEventListener("popstate", () => {
  Module.backGestures++;
  history.pushState({ minihub: true }, "");
});
// A page put away is copied once more (the last commits may still be on their way).
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "hidden" && Module.persistData && typeof FS !== "undefined") Module.persistData();
});
// Sound starts on the first touch: a browser lets a page's audio run only after an input that
// counts as the player's own (a finger lifted, a click, a key; not a finger put down), so the
// audio context SDL opened is resumed on each of those until it runs. It is looked for on every
// one: SDL may open it after the first touch, and a phone may suspend it again later.
["pointerup", "touchend", "mousedown", "keydown"].forEach((kind) => {
  window.addEventListener(kind, () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== "running" && context.state !== "closed") context.resume();
  }, { capture: true, passive: true });
});
