#include "framework/forms/LectorDelimitado.h"

#include "platform/dataset/MemTable.h"

QString LectorDelimitado::Fuente(const dataset::MemTable& campos) const
{
    return campos.value(QStringLiteral("V_COL_CSV")).toString().trimmed();
}

QList<QStringList> LectorDelimitado::Divide(const QString& texto, QChar delimitador, QChar acotacion)
{
    QList<QStringList> lineas;
    Divide(texto, delimitador, acotacion, [&lineas](const QStringList& campos) { lineas.append(campos); });
    return lineas;
}

void LectorDelimitado::Divide(const QString& texto, QChar delimitador, QChar acotacion, const std::function<void(const QStringList&)>& linea)
{
    QStringList campos;
    QString campo;
    bool entreComillas = false;
    bool lineaVacia = true;
    const auto cierraLinea = [&] {
        if (!lineaVacia || !campo.isEmpty() || !campos.isEmpty()) {
            campos.append(campo);
            linea(campos);
        }
        campos.clear();
        campo.clear();
        lineaVacia = true;
    };
    // A run of plain characters goes into the field at once.
    const QStringView todo(texto);
    const auto finDeTramo = [&](qsizetype i, bool comillas) {
        for (; i < todo.size(); ++i) {
            const QChar c = todo[i];
            if (comillas ? c == acotacion
                         : (!acotacion.isNull() && c == acotacion) || (!delimitador.isNull() && c == delimitador) || c == u'\n' || c == u'\r')
                break;
        }
        return i;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (entreComillas) {
            if (c == acotacion) {
                if (i + 1 < texto.size() && texto[i + 1] == acotacion) {
                    campo += c;
                    ++i;
                } else {
                    entreComillas = false;
                }
            } else {
                const qsizetype fin = finDeTramo(i, true);
                campo += todo.sliced(i, fin - i);
                i = fin - 1;
            }
            continue;
        }
        if (!acotacion.isNull() && c == acotacion) {
            entreComillas = true;
            lineaVacia = false;
        } else if (!delimitador.isNull() && c == delimitador) {
            campos.append(campo);
            campo.clear();
            lineaVacia = false;
        } else if (c == u'\n') {
            cierraLinea();
        } else if (c == u'\r') {
            if (i + 1 < texto.size() && texto[i + 1] == u'\n')
                continue;
            cierraLinea();
        } else {
            const qsizetype fin = finDeTramo(i, false);
            campo += todo.sliced(i, fin - i);
            i = fin - 1;
            lineaVacia = false;
        }
    }
    cierraLinea();
}

void LectorDelimitado::Lee(const QString& fichero, bool conversionUtf8, const FormatosPlantilla& formatos, const QList<MapaCampo>& mapa,
                           const std::function<void(const Fila&)>& fila) const
{
    QList<int> columnas;
    for (const MapaCampo& m : mapa) {
        bool ok = false;
        const int n = m.fuente.toInt(&ok);
        columnas.append(ok && n > 0 ? n - 1 : -1);
    }
    qsizetype l = 0;
    Fila valores;
    Divide(TextoFicheroImportacion(fichero, conversionUtf8), formatos.delimitador, formatos.acotacion, [&](const QStringList& campos) {
        if (l++ < formatos.saltaFilas)
            return;
        valores.clear();
        for (qsizetype i = 0; i < mapa.size(); ++i) {
            const int c = columnas[i];
            valores.append({mapa[i].campo, c >= 0 && c < campos.size() ? campos[c] : QString()});
        }
        fila(valores);
    });
}
