/*
 * Serves a page with an empty canvas and the script that fills it. In the browser the script reads
 * the symbol from the address, writes it as the label, draws 60 candles and then logs the line
 * with chart ready. Prices come from a number sequence seeded by the symbol's characters, so a
 * pair gets the same candles on each load and each resize, with no request for market data.
 */
#include "routes.h"
#include "sim_server.h"

namespace sim {

namespace {

// The chart page: CHART_URL_BASE is "<site>/tv/chart.html?symbol=" and the pair code follows it.
const char kChartPage[] = R"(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>chart</title>
<style>
  html, body { margin: 0; height: 100%; background: #131722; color: #d1d4dc; font: 14px sans-serif; }
  #pair { position: absolute; left: 12px; top: 8px; font-weight: bold; }
  canvas { width: 100%; height: 100%; display: block; }
</style>
</head>
<body>
<div id="pair"></div>
<canvas id="chart"></canvas>
<script src="/charting_library/chart.js"></script>
</body>
</html>
)";

// The charting library: draws seeded candles for the pair named in the address and says so on the console,
// which is how a client knows the page has drawn.
const char kChartScript[] = R"(
(function () {
  var symbol = new URLSearchParams(window.location.search).get("symbol") || "";
  document.getElementById("pair").textContent = symbol.toUpperCase();
  var canvas = document.getElementById("chart");
  var ctx = canvas.getContext("2d");
  function draw() {
    canvas.width = canvas.clientWidth;
    canvas.height = canvas.clientHeight;
    var seed = 0;
    for (var i = 0; i < symbol.length; i++) seed = (seed * 31 + symbol.charCodeAt(i)) % 100000;
    function next() { seed = (seed * 9301 + 49297) % 233280; return seed / 233280; }
    var n = 60, w = canvas.width / n, price = 50, lows = [], highs = [], opens = [], closes = [];
    for (var k = 0; k < n; k++) {
      var open = price, close = price + (next() - 0.48) * 6;
      opens.push(open); closes.push(close);
      highs.push(Math.max(open, close) + next() * 3); lows.push(Math.min(open, close) - next() * 3);
      price = close;
    }
    var lo = Math.min.apply(null, lows), hi = Math.max.apply(null, highs);
    function y(v) { return canvas.height - 30 - (v - lo) / (hi - lo) * (canvas.height - 60); }
    for (var c = 0; c < n; c++) {
      var up = closes[c] >= opens[c];
      ctx.strokeStyle = ctx.fillStyle = up ? "#26a69a" : "#ef5350";
      ctx.beginPath(); ctx.moveTo(c * w + w / 2, y(highs[c])); ctx.lineTo(c * w + w / 2, y(lows[c])); ctx.stroke();
      var top = y(Math.max(opens[c], closes[c])), bottom = y(Math.min(opens[c], closes[c]));
      ctx.fillRect(c * w + 1, top, Math.max(1, w - 2), Math.max(1, bottom - top));
    }
  }
  draw();
  window.addEventListener("resize", draw);
  console.log("chart ready " + symbol);
})();
)";

// no-store keeps the browser from reusing an old copy, so a rebuilt page or script shows at the
// next load.
Response page(const QByteArray& contentType, const QByteArray& body)
{
    return Response{200, body, contentType, {{"Cache-Control", "no-store"}}};
}

} // namespace

// The handlers ignore the request: the symbol is read in the browser, so one page serves whatever
// pair is asked for.
void registerChartRoutes(Server& server)
{
    server.route("GET", "/tv/chart.html", [](const Request&) { return page("text/html; charset=utf-8", kChartPage); });
    // This path must equal the script address inside kChartPage; otherwise nothing is drawn and
    // the ready line does not reach the console.
    server.route("GET", "/charting_library/chart.js",
                 [](const Request&) { return page("application/javascript", kChartScript); });
}

} // namespace sim
