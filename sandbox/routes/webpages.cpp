// The platform's web pages that the public configuration links to
// (/pages/<name>). Each one is the same small page: it shows the cookies it
// was requested with and the ones its scripts can read, and talks to the
// app over the in-app web page's debug channel (window.QuorviDebug): after
// loading it posts "cookies:" + document.cookie, and on the app's
// orientation notice "orientation:" + the orientation it was told.
#include "sandbox.h"

namespace quorvi::sandbox {

namespace {

QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

QByteArray page(const QString &name, const QByteArray &cookieHeader)
{
    QByteArray html;
    html += "<!doctype html><html><head><meta charset=\"utf-8\"><title>";
    html += escaped(name);
    html += "</title><style>body{font-family:sans-serif;margin:24px;background:#10161f;color:#e8edf3}"
            "pre{white-space:pre-wrap;background:#1b2430;padding:12px;border-radius:8px}</style></head><body>";
    html += "<h1>" + escaped(name) + "</h1>";
    html += "<p>Cookies sent with this page:</p><pre id=\"server-cookies\">";
    html += escaped(QString::fromUtf8(cookieHeader));
    html += "</pre><p>Cookies the page can read:</p><pre id=\"page-cookies\"></pre>";
    html += "<p>Orientation:</p><pre id=\"orientation\">(none yet)</pre>";
    html += R"(<script>
function send(m) { if (window.QuorviDebug) window.QuorviDebug.postMessage(m); }
document.getElementById("page-cookies").textContent = document.cookie;
window.addEventListener("quorviOrientationChange", function (e) {
  document.getElementById("orientation").textContent = JSON.stringify(e.detail);
  send("orientation:" + e.detail.orientation);
});
window.addEventListener("load", function () { send("cookies:" + document.cookie); });
</script></body></html>)";
    return html;
}

} // namespace

QUORVI_SANDBOX_ROUTES(webPageRoutes)
{
    routes.get(QStringLiteral("/pages/{name}"), [](Sandbox &, const RecordedRequest &req) {
        return Reply::raw(page(req.params.value(QStringLiteral("name")), req.header("Cookie")),
                          QByteArrayLiteral("text/html; charset=utf-8"));
    });
}

} // namespace quorvi::sandbox
