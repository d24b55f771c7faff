#include "framework/forms/FiltrosUsuario.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>

#include <stdexcept>
#include <utility>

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
    escribeNombres(nombres);
}

void FiltrosUsuario::escribeNombres(const QStringList& nombres) const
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

bool FiltrosUsuario::renombra(const QString& de, const QString& a) const
{
    return QFile::rename(de, a);
}

bool FiltrosUsuario::Borra(QStringList& nombres, int indice) const
{
    if (indice < 0 || indice >= nombres.size() || !QFile::exists(Fichero(indice)))
        return false;
    const QString apartado = Fichero(indice) + u".borrado"_s;
    QFile::remove(apartado);
    // The moves done, last first when undone.
    QList<std::pair<QString, QString>> hechos;
    const auto deshaz = [&] {
        for (auto it = hechos.crbegin(); it != hechos.crend(); ++it)
            renombra(it->second, it->first);
    };
    const auto mueve = [&](const QString& de, const QString& a) {
        if (!renombra(de, a)) {
            deshaz();
            throw std::runtime_error("cannot rename " + de.toStdString() + " to " + a.toStdString());
        }
        hechos.append({de, a});
    };
    mueve(Fichero(indice), apartado);
    for (int j = indice + 1; j < nombres.size(); ++j)
        if (QFile::exists(Fichero(j)))
            mueve(Fichero(j), Fichero(j - 1));
    QStringList quedan = nombres;
    quedan.removeAt(indice);
    try {
        escribeNombres(quedan);
    } catch (...) {
        deshaz();
        throw;
    }
    QFile::remove(apartado);
    nombres = quedan;
    return true;
}
