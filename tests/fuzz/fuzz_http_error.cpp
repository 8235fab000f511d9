// The message of a failed call, read from whatever body the exchange or a proxy sent with the error status.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    // The first byte picks the status and whether the body came as JSON or as text.
    const int status = size > 0 ? 400 + data[0] % 200 : 500;
    const bool asText = size > 0 && (data[0] & 0x80);
    HttpAnswer answer = fuzz::answer(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
    answer.statusCode = status;
    if (asText) {
        answer.data = boost::json::string(fuzz::text(data + 1, size - 1).toStdString());
        answer.undecodable = false;
    }
    const auto error =
        std::make_shared<HttpException>(RequestOptions{}, HttpErrorKind::badResponse, std::nullopt, answer);
    const ErrorModel model = INetworkManager::errorReturn(error);
    fuzz::check(!model.message().isEmpty(), "an error answer always has a message");
    (void)error->textForm();
    const auto envelope = INetworkManager::successEnvelope(answer, std::nullopt);
    fuzz::check(std::holds_alternative<ErrorModel>(envelope), "an error status is never read as data");
    return 0;
}
