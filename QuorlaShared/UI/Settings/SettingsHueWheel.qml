import QtQuick

// A disc of the colour wheel: a conical gradient through the seven hues at saturation 0.55 and
// brightness 0.85. Painted once into its image and kept.
Canvas {
    id: root

    renderTarget: Canvas.Image
    renderStrategy: Canvas.Immediate
    Accessible.ignored: true

    onPaint: {
        const context = root.getContext("2d");
        context.reset();
        const radius = Math.min(root.width, root.height) / 2;
        const gradient = context.createConicalGradient(root.width / 2, root.height / 2, 0);
        for (let step = 0; step <= 6; ++step) {
            gradient.addColorStop(step / 6, Qt.hsva(step / 6, 0.55, 0.85, 1));
        }
        context.fillStyle = gradient;
        context.beginPath();
        context.arc(root.width / 2, root.height / 2, radius, 0, 2 * Math.PI);
        context.fill();
    }
}
