// Precompiled for the simulated exchange.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QObject>
#include <QString>
#include <QWebSocket>
#include <boost/json.hpp>
