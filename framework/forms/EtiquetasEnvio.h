#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

namespace dataset {
class MemTable;
}

// The label rows of shipments: one row a parcel in the label tables of the query module
// (tbConsImprEtiq, or tbConsImprEtiqDev for return labels), holding the shipment's columns and
// what the label templates print beyond them. UI thread only; the route queries and the server's
// clock are server calls, whose failures reach the caller.

// The data of a pickup destination, which replaces the shipment's on its labels.
struct TDatosDestinoEtiqueta {
    QString NomDes;
    QString TlfDes;
    QString CpDes;
    QString PobDes;
    QString DirDes;
    QString TipoViaDes;
    QString NumDes;
    QString PisoDes;
    QString Obs;
    QString Ref;
    int Bul = 0;
    double PesoOri = 0;
    double Reembolso = 0;
    double Valor = 0;
    double CobCli = 0;
    double PorteDeb = 0;
    bool Acuse = false;
    bool GestDes = false;
    bool Sabado = false;
    bool Campo5 = false;
    QString Campo1;
    QString Campo2;
    QString Campo3;
    QString Campo4;
    QString HoraEnvIni; // "hh:mm"
    QString HoraEnvFin;
    QString FranjaHoraria;
    QString CodSalRuta;
};

// A label row: column names and text values, in order; a name given twice takes the last value.
using TParesEtiqueta = QList<std::pair<QString, QString>>;

// The label row of one parcel being built: the shipment's tables (the companions may be absent),
// the parcel, the destination's values and what the row took from the shipment.
struct TEtiquetaEnCurso {
    const dataset::MemTable* Origen = nullptr; // on the shipment's row
    const dataset::MemTable* Direcciones = nullptr;
    const dataset::MemTable* Bultos = nullptr;
    const dataset::MemTable* AlbaranesDev = nullptr;
    const dataset::MemTable* Referencias = nullptr;
    int Bulto = 0;
    TDatosDestinoEtiqueta Destino;
    bool UsaDestino = false;
    // The values the row gave these columns; empty when the shipment has none.
    QString CodTipoServ;
    QString CodSalRuta;
    QString CodCli;
    QString CodCliDep;
    QString CodRep;
    // Declared and measured volumes, in cubic metres.
    double MetrosCubOri = 0;
    double MetrosCubVolpes = 0;
};

// Appends to the row what the shipment's columns do not give: the latest delivery address, the
// parcel, the names behind the codes, the label templates, the volumes, the two barcodes, the
// delivery window, the container and route types, the distribution route, who printed the label
// and when, the return delivery note, the references and the kind of transit. A column the
// shipment lacks among those read without a check (its key and agencies, V_CP_DES,
// V_COD_TIPO_SERV, D_FEC_HORA_ALTA, V_COD_PAIS, V_CP_ORI) is a dataset error.
void CompletaEtiqueta(const TEtiquetaEnCurso& etiqueta, TParesEtiqueta& pares);

// Empties the label table (the return labels' when albaranesDev is given) and writes one row for
// each parcel of each row of origen, in order: parcels primerBulto to ultimoBulto, or every parcel
// of each shipment when both are 0. With usaDestino the destination's values replace the
// shipment's in their columns. origen is left after its last row.
void CopiaDatosEnvio(dataset::MemTable& origen, const dataset::MemTable* direcciones, const dataset::MemTable* bultos,
                     const dataset::MemTable* albaranesDev, const dataset::MemTable* referencias, int primerBulto, int ultimoBulto,
                     const TDatosDestinoEtiqueta& destino, bool usaDestino);
