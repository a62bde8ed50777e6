// The functions the drawn rows of the generator's tests name (read by the
// generator, never compiled).
namespace ns {
VisDrawing& boxDrawing(MEBox* box, kit::DrawContext& c);
VLString boxFont(Node* n, MEBox* box);
VLString boxFill(Node* n);
}  // namespace ns
