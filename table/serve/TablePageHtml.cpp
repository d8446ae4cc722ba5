/*
 * Builds the practice table's page as one string of style, canvas and script. The script asks
 * /frame for a picture other than the one it shows, copies the raw bytes onto the canvas and
 * remembers the version, which its next poll sends back. Mouse presses go the other way, as page
 * pixels to /press or as bare misses to /miss, and their effect shows only through a later frame.
 * The X-Frame header names in the script must stay equal to those TablePage declares.
 */
#include "table/serve/TablePageHtml.h"

namespace tarnwick {

namespace {

// The canvas is as many CSS pixels as it has pixels, so that at 100 % zoom and device scale
// 1 each page pixel is one screen pixel, as the reader needs. putImageData writes the bytes
// as they come, untouched by image decoding or colour profiles.
const char* const PageHead = R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Golf Solitaire - Tarnwick practice table</title>
<style>
html, body { margin: 0; background: #24312a; color: #e8e8e0; font: 14px sans-serif; }
header { padding: 10px 24px; }
#table { display: block; margin-left: 24px; }
)html";

// At other device scales the browser draws each canvas pixel as a block of whole screen
// pixels, unless the page is to be smoothed.
const char* const PixelatedStyle = R"html(#table { image-rendering: pixelated;
         image-rendering: crisp-edges; }
)html";

// The canvas size here lasts only until the first frame, as fitCanvas takes the size from the
// reply. It sets width and height only on a change, because setting them clears a canvas. A reply
// whose length is not width * height * 4 is not drawn and leaves shown as it was. The next poll is
// timed only after the last one ended, so polls never overlap. pagePixel scales by the drawn size:
// 100.5 into a box 397 wide on a 794 pixel canvas gives 201.
const char* const PageRest = R"html(#note { padding: 10px 24px; min-height: 40px; }
#below { height: 800px; }
</style>
</head>
<body>
<header>Golf Solitaire: the Tarnwick practice table. Click a card to play it.</header>
<canvas id="table" width="794" height="540"></canvas>
<p id="note"></p>
<div id="below"></div>
<script>
"use strict";
const canvas = document.getElementById("table");
const note = document.getElementById("note");
const context = canvas.getContext("2d", { alpha: false });
context.imageSmoothingEnabled = false;
let shown = 0;

function fitCanvas(width, height) {
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
}

async function poll() {
    try {
        const reply = await fetch("/frame?have=" + shown + "&dpr=" + window.devicePixelRatio,
                                  { cache: "no-store" });
        if (reply.status === 200) {
            const width = Number(reply.headers.get("X-Frame-Width"));
            const height = Number(reply.headers.get("X-Frame-Height"));
            const pixels = new Uint8ClampedArray(await reply.arrayBuffer());
            if (width > 0 && height > 0 && pixels.length === width * height * 4) {
                fitCanvas(width, height);
                context.putImageData(new ImageData(pixels, width, height), 0, 0);
                shown = Number(reply.headers.get("X-Frame-Version"));
            }
        } else if (reply.status !== 204) {
            throw new Error("status " + reply.status);
        }
        note.textContent = "";
        setTimeout(poll, 30);
    } catch (error) {
        note.textContent = "The table does not answer (" + error.message +
            "); is tarnwick-table --serve still running? Trying again.";
        setTimeout(poll, 1000);
    }
}

// The page pixel under the pointer, also when the page is zoomed.
function pagePixel(event) {
    const box = canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) * canvas.width / box.width),
            Math.floor((event.clientY - box.top) * canvas.height / box.height)];
}

function post(path, body) {
    fetch(path, { method: "POST", body: body }).catch(() => {});
}

function sendPress(edge, event) {
    if (event.button !== 0) {
        return;
    }
    const [x, y] = pagePixel(event);
    if (x >= 0 && y >= 0 && x < canvas.width && y < canvas.height) {
        post("/press", edge + " " + x + " " + y);
    }
    event.preventDefault();
}

canvas.addEventListener("mousedown", event => sendPress("down", event));
canvas.addEventListener("mouseup", event => sendPress("up", event));
document.addEventListener("mousedown", event => {
    if (event.target !== canvas) {
        post("/miss", "");
    }
});
poll();
</script>
</body>
</html>
)html";

}  // namespace

// PageHead leaves its style element open and PageRest closes it, so the scaling rule has to go
// between the two.
std::string TablePageHtml(CanvasScaling scaling) {
    return std::string(PageHead) + (scaling == CanvasScaling::Pixelated ? PixelatedStyle : "") +
           PageRest;
}

}  // namespace tarnwick
