// The platform's web pages that the public configuration links to
// (/pages/<name>). Each one is the same small page (echoPage): it shows the
// cookies it was requested with and the ones its scripts can read.
#include "sandbox.h"
#include "webpagedata.h"

namespace quorvi::sandbox {

namespace {

QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

QByteArray echoPage(const QString &name, const QByteArray &cookieHeader, const QByteArray &extraHtml)
{
    QByteArray html;
    html += "<!doctype html><html><head><meta charset=\"utf-8\"><title>";
    html += escaped(name);
    html += "</title><style>body{font-family:sans-serif;margin:24px;background:#10161f;color:#e8edf3}"
            "pre{white-space:pre-wrap;background:#1b2430;padding:12px;border-radius:8px}</style></head><body>";
    html += "<h1>" + escaped(name) + "</h1>";
    html += extraHtml;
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

QUORVI_SANDBOX_ROUTES(webPageRoutes)
{
    routes.get(QStringLiteral("/pages/{name}"), [](Sandbox &, const RecordedRequest &req) {
        return Reply::raw(echoPage(req.params.value(QStringLiteral("name")), req.header("Cookie")),
                          QByteArrayLiteral("text/html; charset=utf-8"));
    });
}

} // namespace quorvi::sandbox
