#pragma once

#include "framework/forms/TfImpBase.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

// One refused row of an event import: the pickup's code and the server's code.
struct EventoNoImp {
    QString codRec;
    int error = 0;
};

// What one event import of pickups is: its caption, model and option, the key column of its
// refused rows, the server call that saves the rows read, and whether "Error" shows the refusal's
// text.
struct RasgosImpRecEventos {
    QString caption;
    TModeloImp modelo;
    QString opcion;
    QString columnaClave;
    QString campoClave;
    QString captionClave;
    // Sends the table stream; the counts of rows saved and refused, and the refused rows in order.
    std::function<void(const QByteArray& tabla, int& regImp, int& regNoImp, QList<EventoNoImp>& noImp)> graba;
    // The text of a refusal code; none for an import that shows codes only.
    std::function<QString(int codigo)> textoError;
};

// The base of the imports of pickup tracking, incidents and states: each saves the whole table
// read from the file in one server call, lists the rows refused and tells the counts.
class TfImpRecEventos : public TfImpBase {
    Q_OBJECT

public:
    explicit TfImpRecEventos(RasgosImpRecEventos rasgos, QWidget* parent = nullptr);

    // The refused rows of the last save.
    const QList<EventoNoImp>& NoImp() const { return m_noImp; }

protected:
    void GrabaImportacion() override;

private:
    RasgosImpRecEventos m_rasgos;
    QList<EventoNoImp> m_noImp;
};
