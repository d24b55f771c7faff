// libFuzzer entry: report templates (".fr3"), the memo texts and expressions inside them. What is
// read writes back and reads again.
#include "platform/reporting/ReportExpression.h"
#include "platform/reporting/ReportTemplate.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::attempt([&] {
        const reporting::ReportTemplate t = reporting::ReportTemplate::fromXml(bytes);
        const QByteArray written = t.toXml();
        fuzz::mustHold([&] { reporting::ReportTemplate::fromXml(written); });
    });
    const QString text = QString::fromUtf8(bytes);
    fuzz::attempt([&] { reporting::Expression::parse(text); });
    fuzz::attempt([&] { reporting::parseMemoText(text); });
    return 0;
}
