// The configuration console: every call goes to the server's own operators' API with the push
// token in the Authorization header. The token lives in this page's memory only: never in a
// cookie, the storage or a URL.
"use strict";

let token = "";
const $ = (id) => document.getElementById(id);

function say(text, ok) {
  const m = $("message");
  m.textContent = text;
  m.className = ok ? "ok" : "error";
}

function app() {
  return { b_id: $("app-bid").value.trim(), platform: $("app-platform").value };
}

async function call(method, name, fields) {
  const form = new URLSearchParams(fields || {});
  let url = "/api/config/" + name;
  const init = { method, headers: { Authorization: "Bearer " + token }, credentials: "omit", cache: "no-store" };
  if (method === "GET") {
    if ([...form].length) url += "?" + form.toString();
  } else {
    init.body = form;
  }
  const response = await fetch(url, init);
  const text = await response.text();
  let body = text;
  try {
    body = JSON.parse(text);
  } catch (e) {
    // a document or a plain-text answer
  }
  if (response.status === 401) throw new Error("Refused: the server did not accept this token");
  if (!response.ok) {
    const error = new Error(body && body.error ? body.error : response.status + " " + text);
    error.path = body && body.path;
    error.status = response.status;
    throw error;
  }
  return body;
}

function pretty(text) {
  if (typeof text !== "string") return JSON.stringify(text, null, 2);
  try {
    return JSON.stringify(JSON.parse(text), null, 2);
  } catch (e) {
    return text;
  }
}

function cell(row, text, className) {
  const td = row.insertCell();
  td.textContent = text;
  if (className) td.className = className;
}

async function loadApps() {
  const list = $("apps");
  list.replaceChildren();
  for (const a of await call("GET", "apps")) {
    const option = document.createElement("option");
    option.value = a.b_id;
    option.label = a.platform + ", version " + a.version + (a.rollout < 100 ? " at " + a.rollout + "%" : "");
    list.appendChild(option);
  }
}

async function load() {
  const rows = await call("GET", "history", app());
  const body = $("history");
  body.replaceChildren();
  for (const fromSelect of [$("diff-from"), $("diff-to")]) fromSelect.replaceChildren();
  let live = null;
  for (const r of rows) {
    const row = body.insertRow(0);
    cell(row, r.version);
    cell(row, r.time);
    cell(row, r.bytes);
    cell(row, r.sha256.slice(0, 12), "hash");
    cell(row, r.by || "-");
    cell(row, r.rollout + "%");
    cell(row, r.note || "");
    for (const select of [$("diff-from"), $("diff-to")]) select.add(new Option("version " + r.version, r.version));
    if (r.rollout >= 100) live = r;
  }
  const n = rows.length;
  if (n > 1) $("diff-from").value = rows[n - 2].version;
  if (n > 0) $("diff-to").value = rows[n - 1].version;
  const staged = n > 0 && rows[n - 1].rollout < 100 ? rows[n - 1] : null;
  $("live-version").textContent = live
    ? "version " + live.version + (staged ? ", version " + staged.version + " rolling out to " + staged.rollout + "%" : "")
    : "none";
  $("live").textContent = live ? pretty(await call("GET", "version", { ...app(), version: live.version })) : "";
  if (!$("editor").value && live) $("editor").value = $("live").textContent;
  say("Loaded " + app().b_id + " " + app().platform + ": " + n + " versions", true);
}

async function compare() {
  const d = await call("GET", "diff", { ...app(), from: $("diff-from").value, to: $("diff-to").value });
  $("diff-left").textContent = pretty(d.from);
  $("diff-right").textContent = pretty(d.to);
  const list = $("diff-changes");
  list.replaceChildren();
  for (const line of d.changes.length ? d.changes : ["no changes"]) {
    const li = document.createElement("li");
    li.textContent = line;
    list.appendChild(li);
  }
}

function showRefusal(error) {
  const v = $("validation");
  v.className = "error";
  v.textContent = error.path !== undefined && error.status === 422
    ? "At " + (error.path || "the document") + ": " + error.message
    : error.message;
}

function warnings(list) {
  return list && list.length ? " Warnings: " + list.join("; ") : "";
}

async function validate() {
  const result = await call("POST", "validate", { data: $("editor").value });
  const v = $("validation");
  v.className = "ok";
  v.textContent = "The game reads this document." + warnings(result.warnings);
}

async function publish() {
  const result = await call("POST", "publish", { ...app(), data: $("editor").value, rollout: $("rollout").value });
  $("validation").textContent = "";
  await load();
  say("Published version " + result.version + " to " + $("rollout").value + "% of installs." + warnings(result.warnings), true);
}

async function promote() {
  const result = await call("POST", "promote", app());
  await load();
  say("Version " + result.version + " goes to every install.", true);
}

async function rollback() {
  const result = await call("POST", "rollback", app());
  await load();
  say("Rolled back: version " + result.version + " goes to every install.", true);
}

// Runs an action, showing its failure instead of throwing it away.
function guarded(action, onError) {
  return async (event) => {
    if (event) event.preventDefault();
    try {
      await action();
    } catch (error) {
      (onError || ((e) => say(e.message, false)))(error);
    }
  };
}

document.addEventListener("DOMContentLoaded", () => {
  $("token-form").addEventListener("submit", guarded(async () => {
    token = $("token").value;
    $("token").value = "";
    $("token-state").textContent = token ? "token set" : "no token";
    await loadApps();
    say("Token accepted", true);
  }));
  $("app-form").addEventListener("submit", guarded(load));
  $("diff-form").addEventListener("submit", guarded(compare));
  $("validate").addEventListener("click", guarded(validate, showRefusal));
  $("publish").addEventListener("click", guarded(publish, (e) => {
    if (e.status === 422) showRefusal(e);
    say(e.message, false);
  }));
  $("promote").addEventListener("click", guarded(promote));
  $("rollback").addEventListener("click", guarded(rollback));
});
