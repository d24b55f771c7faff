#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The saved filters of a report window named N, in a folder (the per-login "ini" folder): the
// names in N + "FiltrosUsuario.txt", one a line in list order, and the filter at position i in
// N + i + ".ini".
class FiltrosUsuario {
public:
    FiltrosUsuario(const QString& carpeta, const QString& ventana);

    QString FicheroNombres() const;
    QString Fichero(int indice) const;

    // The names of the list; none when there is no list.
    QStringList Nombres() const;
    // Writes the list (to a temporary name, then renamed).
    void GuardaNombres(const QStringList& nombres) const;
    // Deletes the filter at the index when its file exists: the name leaves the list, the file is
    // deleted, the list is saved and every later file moves one position down. False, with
    // nothing changed, when the file does not exist.
    bool Borra(QStringList& nombres, int indice) const;

private:
    QString m_base;
};
