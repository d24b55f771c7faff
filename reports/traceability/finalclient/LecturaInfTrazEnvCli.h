#pragma once

#include "reports/traceability/finalclient/FiltroInfTrazEnvCli.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QLineEdit;
class QWidget;
class TfFormBase;

namespace dataset {
class MemTable;
}

namespace informes {

// What n more parcels read do to a listed shipment's row: its counts follow (I_LEIDOS + n,
// I_PENDIENTES - n), it leaves the grid, or it stays as it is.
enum class FilaTrazEnvCli { Cuenta, Sale, Queda };

// While parcels are still pending the counts follow; once none is, the row leaves under "Con lect.
// pendientes", and under "Todos" with the validation on it leaves when only "No validados" are
// listed; "Todos" otherwise shows its counts, "Sin lect. pendientes" leaves it as it was.
FilaTrazEnvCli DestinoFilaTrazEnvCli(int leidos, int bultos, int n, LecturasInfTrazEnvCli lecturas, bool validar,
                                     ValidadosInfTrazEnvCli validados);

// How the report reads, taken from its controls at each reading.
struct OpcionesLecturaTrazEnvCli {
    QString punto;
    bool mostrarMensaje = true;
    bool validar = true;
    LecturasInfTrazEnvCli lecturas = LecturasInfTrazEnvCli::ConPendientes;
    ValidadosInfTrazEnvCli validados = ValidadosInfTrazEnvCli::NoValidados;
};

// The parcel readings of the final-client report over its listed shipments: a label scanned into
// meEnvio or a row's first parcel, recorded at the chosen point by RegistraLecturaBulto, the
// shipment's other parcels offered in "Lectura de bultos restantes", and the row's counts or its
// place in the grid following each recorded reading; nothing is sent to refresh the grid. A
// shipment not listed is "El envío no existe". UI thread only.
class LecturaInfTrazEnvCli {
public:
    LecturaInfTrazEnvCli(TfFormBase& ventana, dataset::MemTable& tabla, QLineEdit& meEnvio, QWidget& puntoLectura,
                         std::function<OpcionesLecturaTrazEnvCli()> opciones);

    // Enter in meEnvio: the label read, then the edit emptied and focused.
    void LeeEtiqueta();
    // A double click on the current row: its parcel "001".
    void LeeFila();

    // ActualizaLecturasFila: the listed row of the shipment after n more parcels read.
    static void ActualizaLecturasFila(dataset::MemTable& tabla, const QString& ageCargo, const QString& ageOri, const QString& albaran, int n,
                                      const OpcionesLecturaTrazEnvCli& opciones);

private:
    bool hayPunto(const OpcionesLecturaTrazEnvCli& o) const;
    void LeeBulto(const OpcionesLecturaTrazEnvCli& o, const QString& ageCargo, const QString& cpDes, const QString& bulto,
                  const QString& albaran);
    void LeeBultosRestantes(const OpcionesLecturaTrazEnvCli& o, const QString& ageCargo, const QString& ageOri, const QString& albaran,
                            const QString& cpDes, int bultos);
    // The label now in meEnvio, of the listed row found: recorded, then its other parcels.
    void registraYSigue(const OpcionesLecturaTrazEnvCli& o, const QString& ageCargo, const QString& ageOri, const QString& albaran,
                        const QString& cpDes, int bultos);
    void EnvioNoExiste(const OpcionesLecturaTrazEnvCli& o) const;
    void vaciaEnvio() const;

    TfFormBase& m_ventana;
    dataset::MemTable& m_tabla;
    QLineEdit& m_meEnvio;
    QPointer<QWidget> m_punto;
    std::function<OpcionesLecturaTrazEnvCli()> m_opciones;
};

} // namespace informes
