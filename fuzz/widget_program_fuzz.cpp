// The widget program reads a payload another process wrote and draws it: any bytes decode into a
// payload within the caps on what it reads, or into none, and every kind draws it in every family
// without a crash. The first byte chooses the family, the direction and the hour of the entry.
#include "fuzz_check.h"
#include "fuzz_gui.h"

#include <model/payload.h>
#include <views/render.h>

#include <core/log.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra::widgets;
    ensureGuiApplication();
    const ivra::LogCapture quiet;
    const std::optional<IvraPayload> payload = IvraPayload::decode(afterFirstByte(data, size));
    if (!payload)
        return 0;
    fuzzCheck(payload->cards.value_or(QList<IvraCard>()).size() <= 12);
    fuzzCheck(payload->wd.value_or(QStringList()).size() <= 7);
    fuzzCheck(payload->name.value_or(QString()).size() <= 64);
    const int choice = size == 0 ? 0 : data[0];
    IvraRenderRequest request;
    request.family = IvraFamily(choice % 5);
    request.rtl = (choice & 0x20) != 0;
    request.calendar = QTimeZone::utc();
    request.entry = { QDateTime(QDate(2026, 3, 7), QTime(choice % 24, 0), QTimeZone::utc()), payload };
    for (const IvraKindId kind : { IvraKindId::streak, IvraKindId::study, IvraKindId::card, IvraKindId::snap }) {
        request.kind = kind;
        (void)ivraRender(request);
    }
    return 0;
}
