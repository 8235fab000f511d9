#pragma once

#include "engine_api.h"

#include <string>
#include <utility>
#include <vector>

namespace mirvex::runner {

// The engine project: paths inside the project folder and the app's entry-point arguments. Owns its texts; the
// C view it hands out lives as long as the object.
class EngineProject
{
public:
    explicit EngineProject(const std::string& folder)
        : m_assetsPath(folder + "/assets"), m_icuDataPath(folder + "/icudtl.dat"), m_appLibraryPath(folder + "/app.so")
    {}

    EngineProject(const EngineProject& other)
        : m_assetsPath(other.m_assetsPath), m_icuDataPath(other.m_icuDataPath),
          m_appLibraryPath(other.m_appLibraryPath), m_arguments(other.m_arguments)
    {}
    EngineProject& operator=(const EngineProject&) = delete;

    void setEntrypointArguments(std::vector<std::string> arguments) { m_arguments = std::move(arguments); }
    [[nodiscard]] const std::vector<std::string>& entrypointArguments() const { return m_arguments; }

    // Valid until this object changes or goes.
    [[nodiscard]] const MxEngineProject* view()
    {
        m_argumentPointers.clear();
        for (const auto& a : m_arguments)
            m_argumentPointers.push_back(a.c_str());
        m_view = MxEngineProject{m_assetsPath.c_str(), m_icuDataPath.c_str(), m_appLibraryPath.c_str(),
                                 static_cast<int>(m_argumentPointers.size()), m_argumentPointers.data()};
        return &m_view;
    }

private:
    std::string m_assetsPath;
    std::string m_icuDataPath;
    std::string m_appLibraryPath;
    std::vector<std::string> m_arguments;
    std::vector<const char*> m_argumentPointers;
    MxEngineProject m_view{};
};

} // namespace mirvex::runner
