#pragma once

class TfcdmConsultas;
class TfcdmMantenimientos;
class TfcdmSincFactu;

// Points the lookup fields of the data modules' tables at their sources, as the lookup-field
// catalogue (data/catalogues/lookup_fields.tsv) declares them: key fields of the table, the data
// source of any module, its key fields and the result field. The post-login set-up runs it once
// the modules exist; running it again gives the same wiring. Without the invoicing module its
// fields are left alone.
void AsignaBusquedasTablas(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, TfcdmSincFactu* sincFactu = nullptr);
