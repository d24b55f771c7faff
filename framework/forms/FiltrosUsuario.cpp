#include "framework/forms/FiltrosUsuario.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

FiltrosUsuario::FiltrosUsuario(const QString& carpeta, const QString& ventana) : m_base(QDir(carpeta).filePath(ventana)) {}

QString FiltrosUsuario::FicheroNombres() const
{
    return m_base + u"FiltrosUsuario.txt"_s;
}

QString FiltrosUsuario::Fichero(int indice) const
{
    return m_base + QString::number(indice) + u".ini"_s;
}

QStringList FiltrosUsuario::Nombres() const
{
    QFile fichero(FicheroNombres());
    if (!fichero.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList nombres;
    QTextStream texto(&fichero);
    while (!texto.atEnd()) {
        const QString linea = texto.readLine();
        if (!linea.isEmpty())
            nombres.append(linea);
    }
    return nombres;
}

void FiltrosUsuario::GuardaNombres(const QStringList& nombres) const
{
    QSaveFile fichero(FicheroNombres());
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("cannot write " + FicheroNombres().toStdString());
    QTextStream texto(&fichero);
    for (const QString& nombre : nombres)
        texto << nombre << '\n';
    texto.flush();
    if (!fichero.commit())
        throw std::runtime_error("cannot write " + FicheroNombres().toStdString());
}

bool FiltrosUsuario::Borra(QStringList& nombres, int indice) const
{
    if (indice < 0 || indice >= nombres.size() || !QFile::exists(Fichero(indice)))
        return false;
    nombres.removeAt(indice);
    QFile::remove(Fichero(indice));
    GuardaNombres(nombres);
    for (int j = indice; j < nombres.size(); ++j)
        if (QFile::exists(Fichero(j + 1)))
            QFile::rename(Fichero(j + 1), Fichero(j));
    return true;
}
