/*
 * Keeps the transport's connection failure texts in one mutex-guarded list, against which messages
 * are matched once CargaErroresHTTP has filled it.
 */
#include "data/ErroresHTTP.h"

#include "platform/remoting/HttpChannel.h"

#include <mutex>

namespace {

std::mutex g_mutex;
QStringList g_errores;

} // namespace

QStringList ErroresHTTP()
{
    std::lock_guard lock(g_mutex);
    return g_errores;
}

void CargaErroresHTTP()
{
    QStringList texts;
    for (const QString& text : remoting::HttpChannel::connectionFailureTexts())
        if (!text.isEmpty())
            texts.append(text);
    // Locking only now keeps readers from waiting while the texts are collected.
    std::lock_guard lock(g_mutex);
    g_errores = texts;
}

void VaciaErroresHTTP()
{
    std::lock_guard lock(g_mutex);
    g_errores.clear();
}

bool EsErrorConexionHTTP(const QString& message)
{
    std::lock_guard lock(g_mutex);
    return g_errores.contains(message, Qt::CaseSensitive);
}
