#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class ComandosFormulario;
class QLineEdit;
class RecFijaMostrada;
class TfFormBase;

namespace widgets {
class DataSource;
}

// The standing pickups form's data panel ("pnDatos"): remarks, parcels, contact, creation date and
// user, courier, reference, the flags, advance, value, weight, vehicle, the weekdays, destination
// remarks and the amounts. Creation date and user, courier and "Porte deb." are never editable;
// "Autorizar Kms" stays hidden, so B_AUT_KM keeps its value; parcels left blank become 0.
class DatosRecFija : public QWidget {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"pnDatos";

    DatosRecFija(TfFormBase& ventana, RecFijaMostrada& recfija, widgets::DataSource& fuente, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos);

    // A control it built, by its system name; null when it has none.
    QWidget* Control(const QString& nombre) const { return findChild<QWidget*>(nombre); }

    // The names of the vehicle, the creation user and the courier (empty with limpiar).
    void CargaDescripciones(bool limpiar);
    // The pre-assigned courier removed (its origin branch changed).
    void QuitaRepartidor();

    void cdbeBulExit();
    void bebdCodVehExit();
    void bebdCodVehPropertiesButtonClick();

    // The controls shown but never edited.
    static const QStringList& SoloLectura();

private:
    QLineEdit* edit(const QString& nombre) const;
    void sigueEdicion();

    TfFormBase& m_ventana;
    RecFijaMostrada& m_recfija;
};
