/*
 * Builds the ramp export file of an operation: its name, its text in memory and then its writing
 * in one step.
 */
#include "distribution/routes/ExportacionRampas.h"

#include "platform/core/Cp1252.h"
#include "platform/core/FileIo.h"
#include "service/ExpRampasStructArray.h"

#include <QtCore/QDir>

using namespace Qt::Literals::StringLiterals;

namespace ExportacionRampas {

QString Prefijo(const QString& operativa)
{
    static const std::pair<QString, QString> prefijos[] = {{u"SAL"_s, u"03"_s}, {u"CRU"_s, u"04"_s}, {u"LL1"_s, u"05"_s}, {u"LL2"_s, u"06"_s}};
    for (const auto& [op, prefijo] : prefijos)
        if (op == operativa)
            return prefijo;
    return QString();
}

QString NombreFichero(const QString& carpeta, const QString& operativa, const QDateTime& momento)
{
    // "SAL" on 5 March 2024 at 14:07 gives "03_05032024_1407.TAB". The time stops at the minute,
    // so two exports of one operation within a minute share a name.
    return QDir(carpeta).filePath(Prefijo(operativa) + u'_' + momento.toString(u"ddMMyyyy_HHmm"_s) + u".TAB"_s);
}

QByteArray Contenido(const ExpRampasStructArray& filas)
{
    QString texto;
    for (int i = 0; i < filas.Count(); ++i) {
        const ExpRampasStruct* f = filas.ItemAt(i);
        // A range 001 to 010 on ramp R5 gives "001_010    R5". No rows give an empty file.
        texto += f->strRangoIni + u'_' + f->strRangoFin + u"    "_s + f->strRampa + u"\r\n"_s;
    }
    return core::Cp1252::encode(texto);
}

void Escribe(const QString& fichero, const ExpRampasStructArray& filas)
{
    core::FileIo::writeAtomic(fichero, Contenido(filas));
}

} // namespace ExportacionRampas
