#pragma once

#include "interceptor.h"

#include <memory>

namespace mirvex {

class ILogManager;

// Second link: the request log. For now it passes everything on unchanged.
class CustomLogInterceptor : public Interceptor
{
public:
    CustomLogInterceptor(std::shared_ptr<ILogManager> logManager, int dataLimit);

    [[nodiscard]] int dataLimit() const { return m_dataLimit; }
    [[nodiscard]] const std::shared_ptr<ILogManager>& logManager() const { return m_logManager; }

private:
    std::shared_ptr<ILogManager> m_logManager;
    int m_dataLimit;
};

} // namespace mirvex
