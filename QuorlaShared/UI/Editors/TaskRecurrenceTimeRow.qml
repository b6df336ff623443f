import Quorla.UI

// The appearance or due time of the recurrence editors: nothing at all unless the text is a strict
// "HH:mm", else hours and minutes written back as "HH:mm".
TimePicker {
}
