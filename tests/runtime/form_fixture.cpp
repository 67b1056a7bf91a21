/*
 * Publishes the grid's nested collections and fills the orders form with components under fixed
 * names and captions.
 */
#include "form_fixture.h"

#include "platform/core/published.h"
#include "runtime_fixture.h"

namespace qk::test {

QK_IMPLEMENT_CLASS(TfrmOrders)
QK_IMPLEMENT_CLASS(TGridColumn, Prop(u"Caption", &TGridColumn::Caption))
QK_IMPLEMENT_CLASS(TGridProperties, Prop(u"Items", &TGridProperties::Items, nullptr))
QK_IMPLEMENT_CLASS(TGrid, Prop(u"Columns", &TGrid::Columns, nullptr),
                   Prop(u"Properties", &TGrid::Properties, nullptr))

TOrdersForm::TOrdersForm() : Form(std::make_unique<TfrmOrders>(nullptr)) {
  Form->SetName(u"frmOrders");
  Form->SetCaption(u"Orders");
  Lang = Make<TqkLang>(Form.get(), u"qkLang1");
  Button1 = Make<TButton>(Form.get(), u"Button1");
  Button1->SetCaption(u"OK");
  // Button10 begins with Button1, so matching names by prefix alone would mix up the two.
  Button10 = Make<TButton>(Form.get(), u"Button10");
  Button10->SetCaption(u"Cancel");
  Label1 = Make<TLabel>(Form.get(), u"Label1");
  Label1->SetCaption(u"Name:");
  Action1 = Make<TAction>(Form.get(), u"Action1");
  Action1->SetCaption(u"Save");
  Grid1 = Make<TGrid>(Form.get(), u"Grid1");
  // An item joins the collection passed to its constructor, which then owns it, so no pointer is
  // kept. Two go into Columns, one into the separate collection under Properties.
  new TGridColumn(Grid1->Columns());
  new TGridColumn(Grid1->Columns());
  new TGridColumn(Grid1->Properties()->Items());
}

}  // namespace qk::test
