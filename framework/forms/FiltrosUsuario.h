#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The saved filters of a report window named N, in a folder (the per-login "ini" folder): the
// names in N + "FiltrosUsuario.txt", one a line in list order, and the filter at position i in
// N + i + ".ini".
class FiltrosUsuario {
public:
    FiltrosUsuario(const QString& carpeta, const QString& ventana);
    virtual ~FiltrosUsuario() = default;
    FiltrosUsuario(const FiltrosUsuario&) = default;
    FiltrosUsuario& operator=(const FiltrosUsuario&) = default;

    QString FicheroNombres() const;
    QString Fichero(int indice) const;

    // The names of the list; none when there is no list.
    QStringList Nombres() const;
    // Writes the list (to a temporary name, then renamed).
    void GuardaNombres(const QStringList& nombres) const;
    // Deletes the filter at the index when its file exists: its file is set aside, every later
    // file moves one position down, the shortened list is saved and only then the set-aside file
    // is removed. A step that fails undoes the ones before it and throws, so the names on disk
    // always name their files. False, with nothing changed, when the file does not exist.
    bool Borra(QStringList& nombres, int indice) const;

protected:
    // The file steps of Borra.
    virtual bool renombra(const QString& de, const QString& a) const;
    virtual void escribeNombres(const QStringList& nombres) const;

private:
    QString m_base;
};
