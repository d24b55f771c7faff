#pragma once

#include "framework/forms/TfFormBase.h"

#include <QtCore/QStringList>

class QLineEdit;
class QTableWidget;

namespace widgets {
class TextEdit;
}

// "Lectura de bultos restantes": the parcel numbers of one shipment not yet read at a reading
// point, each read by its label or a double click (RegistraLecturaBulto). It closes when the last
// number is read, and on a text of another shipment, handing a label of it back (Envio). The
// caller fills it, shows it modally and reads the results. UI thread only.
class TfEnvTrazBulSinLec : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEnvTrazBulSinLec(QWidget* parent = nullptr);

    QString PuntoLect;
    bool Validar = false;
    bool MostrarMensaje = false;
    bool ReproducirSonido = false;
    // The label of another shipment read, split; all empty when the window closed otherwise.
    QString AgeCargo, AgeOri, Albaran, Bulto, CPDes, Envio;
    // Readings recorded: the caller may preset it, each one adds one.
    int Lecturas = 0;

    // The shipment and its unread parcel numbers.
    void setEnvio(const QString& ageCargo, const QString& albaran, const QString& cpDes);
    void setBultos(const QStringList& bultos);
    QStringList Bultos() const;

    // Enter in "Servicio".
    void meEnvioEnter();
    // A double click on a number of the grid.
    void grdBulSinLecDblClick(int fila);

    QLineEdit* meEnvAgeCargo = nullptr;
    QLineEdit* meEnvAlbaran = nullptr;
    QLineEdit* meEnvCPDes = nullptr;
    QTableWidget* grdBulSinLec = nullptr;
    widgets::TextEdit* meEnvio = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    // Records the reading of the label; whether it was recorded.
    bool registra(const QString& etiqueta);
    // After a recorded reading: the row gone, the count, the close when none is left.
    void trasLectura(int fila);
};

// The parcel numbers ("001" …) from 1 to bultos that are not among those read.
QStringList BultosSinLeer(const QStringList& leidos, int bultos);
// The parcel numbers of the shipment not yet read at the point: those of BultosSinLeer over the
// parcels CONS_ENV_TRAZ_BUL_SIN_LEC gives as read there (tbConsEnvTrazBulSinLec, opened for it).
QStringList BultosPendientes(const QString& ageCargo, const QString& ageOri, const QString& albaran, const QString& cpDes,
                             const QString& punto, int bultos);
